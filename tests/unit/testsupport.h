// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shared test doubles: a scripted random source and a feedback recorder;
// lookups of named children and, with the GUI, picture helpers.
#include "common/random.h"
#include "platform/feedback.h"

#include <QByteArray>
#include <QFile>

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <new>
#include <stdexcept>
#include <utility>
#include <vector>

// The one scripted random source of the tests. Hands out the given values in
// order, then the fallback (or k - 1 where the fallback is too big), and logs
// every call in order: "draw10" for drawInt(10), "mix" and "seed".
class ScriptedRandom final : public RandomSource {
public:
    ScriptedRandom() = default;
    explicit ScriptedRandom(std::vector<int> values) { script(std::move(values)); }
    void script(std::vector<int> values) { m_values.insert(m_values.end(), values.begin(), values.end()); }
    int drawInt(int k) override
    {
        log.append(QStringLiteral("draw%1").arg(k));
        if (m_values.empty())
            return fallback < k ? fallback : k - 1;
        const int v = m_values.front();
        m_values.pop_front();
        if (v < 0 || v >= k)
            throw std::logic_error("scripted draw out of range");
        return v;
    }
    void mixClock() override { log.append(QStringLiteral("mix")); }
    void seedFromClock() override { log.append(QStringLiteral("seed")); }

    bool exhausted() const { return m_values.empty(); }
    // The k of every draw so far, in order.
    std::vector<int> asked() const
    {
        std::vector<int> ks;
        for (const QString &entry : log)
            if (entry.startsWith(QLatin1String("draw")))
                ks.push_back(entry.mid(4).toInt());
        return ks;
    }

    QStringList log;
    int fallback = 0;

private:
    std::deque<int> m_values;
};

struct RecordedMessage {
    QString text;
    QString title;
    BoxStyle style;
};

// Records what the program would have shown, beeped and played.
class RecordingFeedback final : public Feedback {
public:
    // As if the pupil closed the box at once.
    void message(const QString &text, const QString &title, BoxStyle style, std::function<void()> closed) override
    {
        messages.append({text, title, style});
        events.append(QStringLiteral("message:") + text);
        if (whileShown)
            whileShown();
        if (closed)
            closed();
    }
    void ask(const QString &text, const QString &, const QString &, const QString &,
             std::function<void(bool)> answered) override
    {
        questions.append(text);
        events.append(QStringLiteral("ask:") + text);
        pendingAnswer = std::move(answered);
    }
    void beep() override
    {
        ++beeps;
        events.append(QStringLiteral("beep"));
    }
    void playSound(const QString &path) override
    {
        if (failSounds)
            throw std::bad_alloc(); // what a sound too big to decode gave
        sounds.append(path);
        events.append(QStringLiteral("sound:") + path);
    }
    void clear()
    {
        messages.clear();
        questions.clear();
        sounds.clear();
        events.clear();
        beeps = 0;
    }
    bool failSounds = false;
    // Runs as a box would be up, to see what the window shows behind it.
    std::function<void()> whileShown;
    QList<RecordedMessage> messages;
    QStringList questions;
    // The last question's answer, for the test to give.
    std::function<void(bool)> pendingAnswer;
    QStringList sounds;
    QStringList events;
    int beeps = 0;
};

// A whole file's bytes; empty when it cannot be read.
inline QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Whether bytes went into the file at path, all of them.
inline bool writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The named child of a window; a test cannot go on without it.
template <typename T> T *namedChild(const QObject *parent, const QString &name)
{
    T *child = parent->findChild<T *>(name);
    if (!child)
        qFatal("no child named %s", qPrintable(name));
    return child;
}

#ifdef QT_GUI_LIB
// Picture helpers, for the tests that link the GUI.
#include <QImage>

// A picture whose every pixel differs from its neighbours, so a piece
// copied to the wrong place shows.
inline QImage noiseImage(QSize size, quint32 seed)
{
    QImage image(size, QImage::Format_RGB32);
    quint32 state = seed;
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            state = state * 1664525u + 1013904223u;
            image.setPixel(x, y, 0xff000000u | (state >> 8));
        }
    return image;
}

inline bool allWhite(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                return false;
    return true;
}
#endif
