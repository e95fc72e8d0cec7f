// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>
#include <vector>

namespace {

// What was loaded for which languages. The command line is read by an
// application of its own before the program's, and both want the same
// translation: it is loaded once and handed to each.
struct Loaded {
    QStringList languages;
    std::vector<std::unique_ptr<QTranslator>> translators;
};

Loaded &loaded()
{
    static Loaded cache;
    return cache;
}

bool isEnglish(const QLocale &locale)
{
    // The first language the user asks for decides: "LANGUAGE=en:de" is an
    // English user who reads German second, and gets the source texts.
    const QStringList languages = locale.uiLanguages();
    return languages.isEmpty() || QLocale(languages.constFirst()).language() == QLocale::English
           || QLocale(languages.constFirst()).language() == QLocale::C;
}

void load(Loaded &cache, const QLocale &locale, const QString &name, const QString &folder)
{
    auto translator = std::make_unique<QTranslator>();
    if (translator->load(locale, name, QStringLiteral("_"), folder))
        cache.translators.push_back(std::move(translator));
}

} // namespace

void installTranslations(QCoreApplication *app, const QLocale &locale)
{
    Loaded &cache = loaded();
    if (app) {
        for (const auto &translator : cache.translators)
            QCoreApplication::removeTranslator(translator.get());
    }
    if (const QStringList languages = locale.uiLanguages(); languages != cache.languages) {
        cache.translators.clear();
        cache.languages = languages;
        // Qt's own first: a translator installed later is asked first, and
        // the program's texts are the ones that matter.
        if (!isEnglish(locale)) {
            load(cache, locale, QStringLiteral("qtbase"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
            load(cache, locale, QStringLiteral("chalkpad"), QStringLiteral(":/i18n"));
        } else {
            // English needs only its plural forms ("1 day", "2 days").
            load(cache, QLocale(QLocale::English), QStringLiteral("chalkpad"), QStringLiteral(":/i18n"));
        }
    }
    if (app) {
        for (const auto &translator : cache.translators)
            QCoreApplication::installTranslator(translator.get());
    }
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
