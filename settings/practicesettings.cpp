// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/practicesettings.h"

#include "common/logging.h"

#include <QSettings>
#include <QStringList>
#include <QVariant>
#include <algorithm>
#include <cmath>

namespace {

// Carries the practice settings between a QSettings store and PracticeSettings. A stored value is
// first flattened to text by storedText, then handed to a parser that gives nothing for unusable
// text. The reader answers that by keeping the default, with a warning unless told to be quiet;
// the writer counts it as the default when it decides whether a key must change. Both directions
// share the parsers, so they agree on what a stored value means. The range is read before the
// tables, which are checked against it.
const QString randomText = QStringLiteral("Random");
const QString learnText = QStringLiteral("Learn");
// What the choice was called before Learn replaced it; read, never written.
const QString needsText = QStringLiteral("Needs");
const QString allText = QStringLiteral("All");

// A hand-written "2,5,10" comes back from an INI file as a list, one the
// program wrote ("2, 5, 10") too; a single value or a quoted one as text.
std::optional<QString> storedText(const QVariant &value)
{
    if (value.typeId() == QMetaType::QString)
        return value.toString();
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QLatin1Char(','));
    // A missing key arrives as an invalid QVariant and ends here too, which lets the writer treat
    // it like an unusable value.
    return std::nullopt;
}

std::optional<PracticeChoice> parseChoice(const QString &text)
{
    if (text.trimmed().compare(randomText, Qt::CaseInsensitive) == 0)
        return PracticeChoice::Random;
    if (text.trimmed().compare(learnText, Qt::CaseInsensitive) == 0
        || text.trimmed().compare(needsText, Qt::CaseInsensitive) == 0)
        return PracticeChoice::Learn;
    return std::nullopt;
}

std::optional<int> parseRange(const QString &text)
{
    bool ok = false;
    const int range = text.trimmed().toInt(&ok);
    // Membership of the list is tested, not an interval: 11 lies between 10 and 12 and is still
    // refused.
    if (ok && std::find(practiceRanges.begin(), practiceRanges.end(), range) != practiceRanges.end())
        return range;
    return std::nullopt;
}

std::optional<int> parseNewFacts(const QString &text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    if (ok && n >= fewestNewFacts && n <= mostNewFacts)
        return n;
    return std::nullopt;
}

// Seconds as written by hand: "3", "4.5", "0"; in milliseconds.
std::optional<int> parseQuickSeconds(const QString &text)
{
    bool ok = false;
    const double seconds = text.trimmed().toDouble(&ok);
    // The negated comparison also refuses NaN, for which seconds >= 0 is false. The upper bound
    // keeps the conversion to int below within range.
    if (!ok || !(seconds >= 0) || seconds > longestQuickMillis / 1000.0)
        return std::nullopt;
    const double millis = seconds * 1000.0;
    const int rounded = int(millis + 0.5);
    // Text must name a whole step, not merely come near one: "4.5" gives 4500 and passes, "1.2"
    // gives 1200 and fails the step, "2.0004" gives 2000.4 and differs from its rounded 2000. The
    // small tolerance only absorbs floating-point error.
    if (std::abs(millis - rounded) > 1e-6 || rounded % quickMillisStep != 0)
        return std::nullopt;
    // 0 means no timing and is let through, while "0.5" gives 500, a whole step but below the
    // shortest time.
    if (rounded != 0 && rounded < shortestQuickMillis)
        return std::nullopt;
    return rounded;
}

std::optional<int> parseSessionMinutes(const QString &text)
{
    bool ok = false;
    const int minutes = text.trimmed().toInt(&ok);
    // toInt gives 0 for text it cannot read, and 0 is a valid goal here, so ok must be tested or
    // nonsense would switch the goal off.
    if (ok && (minutes == 0 || (minutes >= shortestSessionMinutes && minutes <= longestSessionMinutes)))
        return minutes;
    return std::nullopt;
}

QString choiceText(PracticeChoice choice)
{
    return choice == PracticeChoice::Learn ? learnText : randomText;
}

QString quickSecondsText(int millis)
{
    // Turns 4500 into "4.5" and 3000 into "3", which parseQuickSeconds reads back to the same
    // milliseconds.
    return QString::number(millis / 1000.0);
}

void warnUnusable(QLatin1StringView key, const QVariant &value, const char *why)
{
    const std::optional<QString> text = storedText(value);
    qCWarning(lcSettings).noquote() << "practice setting" << QString(practiceGroup) + QLatin1Char('/') + key << "="
                                    << (text ? *text : QStringLiteral("(not a text)")) << "cannot be used:" << why
                                    << "- the board's own choice stands";
}

QString keyPath(QLatin1StringView key)
{
    return QString(practiceGroup) + QLatin1Char('/') + key;
}

} // namespace

QString tablesText(TableSet tables)
{
    if (tables == allTables)
        return allText;
    QStringList numbers;
    for (int n = 0; n <= largestTable; ++n)
        if (tables.test(std::size_t(n)))
            numbers << QString::number(n);
    return numbers.join(QLatin1Char(','));
}

std::optional<TableSet> parseTables(const QString &text)
{
    if (text.trimmed().compare(allText, Qt::CaseInsensitive) == 0)
        return allTables;
    TableSet tables;
    // split keeps empty parts, so the trailing comma of "2,5," leaves a part that is no number,
    // and the whole list is refused rather than partly used.
    for (const QString &part : text.split(QLatin1Char(','))) {
        bool ok = false;
        const int n = part.trimmed().toInt(&ok);
        if (!ok || n < 0 || n > largestTable)
            return std::nullopt;
        // Setting a bit twice changes nothing, so "5,2,5" means the same as "2,5".
        tables.set(std::size_t(n));
    }
    return tables;
}

TableSet tablesWithinRange(Operation operation, TableSet tables, int range)
{
    TableSet within;
    // Builds a mask of the tables up to the range: with range 9, tables 5 and 12 come out as 5
    // alone. The second bound matters because bitset::set throws for a position beyond its size.
    for (int n = 0; n <= range && n <= largestTable; ++n)
        within.set(std::size_t(n));
    if (operation == Operation::Divide)
        within.reset(0);
    return tables & within;
}

PracticeSettings readPracticeSettings(QSettings &store, bool quiet)
{
    // Starts from the defaults and replaces them key by key, so one unusable value does not
    // discard the others.
    PracticeSettings settings;
    const auto warn = [quiet](QLatin1StringView key, const QVariant &value, const char *why) {
        if (!quiet)
            ::warnUnusable(key, value, why);
    };
    const auto read = [&store](QLatin1StringView key) { return store.value(keyPath(key)); };

    // An absent key keeps the default silently; only a value that is present but unusable reaches
    // the warning.
    if (const QVariant value = read(practiceChoiceKey); value.isValid()) {
        const std::optional<QString> text = storedText(value);
        if (const auto choice = text ? parseChoice(*text) : std::nullopt)
            settings.choice = *choice;
        else
            warn(practiceChoiceKey, value, "it is neither Random nor Learn");
    }
    if (const QVariant value = read(practiceRangeKey); value.isValid()) {
        const std::optional<QString> text = storedText(value);
        if (const auto range = text ? parseRange(*text) : std::nullopt)
            settings.range = *range;
        else
            warn(practiceRangeKey, value, "it is not 9, 10 or 12");
    }
    if (const QVariant value = read(practiceNewFactsKey); value.isValid()) {
        const std::optional<QString> text = storedText(value);
        if (const auto n = text ? parseNewFacts(*text) : std::nullopt)
            settings.newFacts = *n;
        else
            warn(practiceNewFactsKey, value, "it is not a number from 1 to 8");
    }
    if (const QVariant value = read(practiceQuickSecondsKey); value.isValid()) {
        const std::optional<QString> text = storedText(value);
        if (const auto millis = text ? parseQuickSeconds(*text) : std::nullopt)
            settings.quickMillis = *millis;
        else
            warn(practiceQuickSecondsKey, value, "it is neither 0 nor 1.5 to 30 seconds in half seconds");
    }
    if (const QVariant value = read(practiceSessionMinutesKey); value.isValid()) {
        const std::optional<QString> text = storedText(value);
        if (const auto minutes = text ? parseSessionMinutes(*text) : std::nullopt)
            settings.sessionMinutes = *minutes;
        else
            warn(practiceSessionMinutesKey, value, "it is neither 0 nor 1 to 30 minutes");
    }
    for (Operation operation : allOperations) {
        // The operation's number picks its key, so practiceTableKeys must keep the enum's order.
        const QLatin1StringView key = practiceTableKeys[std::size_t(operation)];
        const QVariant value = read(key);
        if (!value.isValid())
            continue;
        const std::optional<QString> text = storedText(value);
        const std::optional<TableSet> tables = text ? parseTables(*text) : std::nullopt;
        if (!tables)
            warn(key, value, "it is neither All nor a list of 0 to 12");
        else if (tablesWithinRange(operation, *tables, settings.range).none())
            warn(key, value, "none of these tables has a problem within the range");
        else
            settings.setTables(operation, *tables);
    }
    return settings;
}

bool writePracticeSettings(QSettings &store, const PracticeSettings &settings)
{
    const PracticeSettings defaults;
    // A key is rewritten only when what it says now (a missing or unusable
    // value says the default) is not what is wanted.
    const auto put
        = [&store](QLatin1StringView key, auto parse, const auto &wanted, const auto &fallback, const QVariant &value) {
              // The value may come from the system-wide file when the store falls back to it. If
              // that says 12 and 9 is wanted, 9 is written although it is the default; otherwise
              // the preset would win at the next read.
              const QVariant old = store.value(keyPath(key));
              const std::optional<QString> text = storedText(old);
              const auto said = text ? parse(*text) : std::nullopt;
              // Meanings are compared, not spellings: a stored "Needs" already says Learn, and an
              // unusable range of 11 already says 9, so neither is touched when that is what is
              // wanted.
              if (said.value_or(fallback) == wanted)
                  return;
              store.setValue(keyPath(key), value);
          };
    put(practiceChoiceKey, parseChoice, settings.choice, defaults.choice, choiceText(settings.choice));
    put(practiceRangeKey, parseRange, settings.range, defaults.range, QString::number(settings.range));
    put(practiceNewFactsKey, parseNewFacts, settings.newFacts, defaults.newFacts, QString::number(settings.newFacts));
    put(practiceQuickSecondsKey, parseQuickSeconds, settings.quickMillis, defaults.quickMillis,
        quickSecondsText(settings.quickMillis));
    put(practiceSessionMinutesKey, parseSessionMinutes, settings.sessionMinutes, defaults.sessionMinutes,
        QString::number(settings.sessionMinutes));
    for (Operation operation : allOperations) {
        const TableSet tables = settings.tablesFor(operation);
        const QString text = tablesText(tables);
        // As a list, so the file says 2, 5, 10 rather than a quoted "2,5,10".
        const QVariant value
            = text.contains(QLatin1Char(',')) ? QVariant(text.split(QLatin1Char(','))) : QVariant(text);
        // A list value is joined with commas by storedText before parseTables sees it, so an
        // unchanged list compares equal and is left alone.
        put(practiceTableKeys[std::size_t(operation)], parseTables, tables, allTables, value);
    }
    // setValue only queues a change; sync writes it out, so the status is worth asking for only
    // afterwards.
    store.sync();
    // A FormatError is what reading a damaged file left behind, not this write.
    return store.status() != QSettings::AccessError;
}
