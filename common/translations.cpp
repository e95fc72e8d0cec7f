// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

namespace {

// The translators the last call installed, so that a second call (a test
// that walks through the languages) takes them out again.
QList<QPointer<QTranslator>> &installed()
{
    static QList<QPointer<QTranslator>> translators;
    return translators;
}

void add(QCoreApplication *app, const QLocale &locale, const QString &name, const QString &folder)
{
    auto *translator = new QTranslator(app);
    if (translator->load(locale, name, QStringLiteral("_"), folder) && QCoreApplication::installTranslator(translator))
        installed().append(translator);
    else
        delete translator;
}

bool isEnglish(const QLocale &locale)
{
    // The first language the user asks for decides: "LANGUAGE=en:de" is an
    // English user who reads German second, and gets the source texts.
    const QStringList languages = locale.uiLanguages();
    return languages.isEmpty() || QLocale(languages.constFirst()).language() == QLocale::English
           || QLocale(languages.constFirst()).language() == QLocale::C;
}

} // namespace

void installTranslations(QCoreApplication *app, const QLocale &locale)
{
    for (const QPointer<QTranslator> &translator : std::as_const(installed())) {
        if (translator) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
    }
    installed().clear();
    if (!app || isEnglish(locale))
        return;
    // Qt's own first: a translator installed later is asked first, and the
    // program's texts are the ones that matter.
    add(app, locale, QStringLiteral("qtbase"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    add(app, locale, QStringLiteral("chalkpad"), QStringLiteral(":/i18n"));
}

QStringList mediaLanguageFolders(const QLocale &locale)
{
    QStringList folders;
    if (isEnglish(locale))
        return folders;
    for (const QString &language : locale.uiLanguages()) {
        const QLocale asked(language);
        if (asked.language() == QLocale::English || asked.language() == QLocale::C)
            break; // English comes from the untranslated files, and nothing after it is wanted
        // The language of a country first ("de_AT"), then the language alone.
        const QString full = asked.name();
        const QString base = QLocale::languageToCode(asked.language());
        for (const QString &folder : {full, base})
            if (!folder.isEmpty() && !folders.contains(folder))
                folders.append(folder);
    }
    return folders;
}
