// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

// The translation files against the sources: each language has every text
// the programs show, finished, with the same placeholders and access keys.
namespace {

struct Message {
    QString context;
    QString source;
    QString translation;
    QString type; // "unfinished", "vanished", "obsolete" or empty
    bool plural = false; // numerus="yes": a text with %n
};

QList<Message> readTs(const QString &path, QString *error)
{
    QList<Message> messages;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return messages;
    }
    QXmlStreamReader xml(&file);
    QString context;
    Message message;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("message")) {
            message = Message {context, {}, {}, {}, xml.attributes().value(QLatin1String("numerus")) == u"yes"};
        } else if (xml.name() == QLatin1String("source")) {
            message.source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            message.type = xml.attributes().value(QLatin1String("type")).toString();
            // A text with %n has a translation per plural form, each
            // checked on its own.
            QString text;
            QStringList forms;
            while (!xml.atEnd()
                   && !(xml.readNext() == QXmlStreamReader::EndElement && xml.name() == QLatin1String("translation"))) {
                if (xml.isCharacters())
                    text += xml.text();
                else if (xml.isStartElement() && xml.name() == QLatin1String("numerusform"))
                    forms << xml.readElementText();
            }
            for (const QString &form : forms.isEmpty() ? QStringList {text} : forms) {
                message.translation = form;
                messages.append(message);
            }
        }
    }
    if (xml.hasError())
        *error = xml.errorString();
    return messages;
}

QString key(const Message &m)
{
    return m.context + QStringLiteral(" | ") + m.source;
}

// %1, %2 ... as a sorted list, each as often as it stands.
QStringList placeholders(const QString &text)
{
    static const QRegularExpression number(QStringLiteral("%\\d"));
    QStringList found;
    for (auto it = number.globalMatch(text); it.hasNext();)
        found << it.next().captured();
    found.sort();
    return found;
}

int accessKeys(const QString &text)
{
    return int(QString(text).remove(QStringLiteral("&&")).count(u'&'));
}

QStringList languages()
{
    QStringList found;
    for (const QString &name : QDir(QStringLiteral(CHALKPAD_TS_DIR)).entryList({QStringLiteral("chalkpad_*.ts")}))
        found << name.mid(9, name.size() - 12);
    return found;
}

} // namespace

class TestTranslationFiles : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    QStringList m_template; // "context | source" of every text in the sources
    QStringList m_plurals; // the same, of the texts with %n only

private slots:
    // The template as lupdate makes it from today's sources.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QFile list(QStringLiteral(CHALKPAD_TRANSLATED_SOURCES));
        QVERIFY(list.open(QIODevice::ReadOnly | QIODevice::Text));
        const QStringList sources = QString::fromUtf8(list.readAll()).split(u'\n', Qt::SkipEmptyParts);
        QVERIFY(sources.size() > 10);
        const QString templatePath = m_dir.filePath(QStringLiteral("template.ts"));
        QProcess lupdate;
        lupdate.setProcessChannelMode(QProcess::MergedChannels);
        lupdate.start(QStringLiteral(CHALKPAD_LUPDATE),
                      QStringList {QStringLiteral("-silent"), QStringLiteral("-locations"), QStringLiteral("none"),
                                   QStringLiteral("-I"), QStringLiteral(CHALKPAD_SOURCE_DIR)}
                          + sources + QStringList {QStringLiteral("-ts"), templatePath});
        QVERIFY(lupdate.waitForFinished(120000));
        QVERIFY2(lupdate.exitCode() == 0, lupdate.readAll().constData());
        QString error;
        for (const Message &m : readTs(templatePath, &error)) {
            m_template << key(m);
            if (m.plural)
                m_plurals << key(m);
        }
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // The board's own texts are there: the template is not empty by mistake.
        QVERIFY(m_template.contains(QStringLiteral("BoardWindow | Try Again!")));
        QVERIFY(m_template.contains(QStringLiteral("CompletionDialog | You Did It ! ")));
    }

    void complete_data()
    {
        QTest::addColumn<QString>("language");
        const QStringList found = languages();
        QVERIFY(found.contains(QStringLiteral("de")) && found.contains(QStringLiteral("fr"))
                && found.contains(QStringLiteral("es")));
        for (const QString &language : found)
            QTest::newRow(qPrintable(language)) << language;
    }
    // Every text of the sources is translated, nothing is left over from
    // texts that are gone, and each translation keeps its placeholders and
    // its one access key.
    void complete()
    {
        QFETCH(QString, language);
        QString error;
        const QList<Message> messages = readTs(QStringLiteral(CHALKPAD_TS_DIR "/chalkpad_%1.ts").arg(language), &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QStringList translated;
        QStringList problems;
        for (const Message &m : messages) {
            translated << key(m);
            if (!m.type.isEmpty())
                problems << QStringLiteral("%1 (%2)").arg(key(m), m.type);
            else if (m.translation.trimmed().isEmpty())
                problems << key(m) + QStringLiteral(" (empty)");
            else if (placeholders(m.translation) != placeholders(m.source))
                problems << key(m) + QStringLiteral(" (placeholders: ") + m.translation + u')';
            else if (accessKeys(m.translation) != qMin(accessKeys(m.source), 1))
                problems << key(m) + QStringLiteral(" (access key: ") + m.translation + u')';
        }
        // English is the sources' language: its file holds the plural forms
        // alone.
        const QStringList &wantedTexts = language == QLatin1String("en") ? m_plurals : m_template;
        for (const QString &wanted : wantedTexts)
            if (!translated.contains(wanted))
                problems << wanted + QStringLiteral(" (missing: run the update_translations target)");
        for (const QString &have : std::as_const(translated))
            if (!wantedTexts.contains(have))
                problems << have + QStringLiteral(" (no longer in the sources)");
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    }
};

QTEST_GUILESS_MAIN(TestTranslationFiles)
#include "tst_translationfiles.moc"
