#pragma once
// Shared test doubles: a scripted random source and a feedback recorder.
#include "common/random.h"
#include "platform/feedback.h"

#include <QImage>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <deque>
#include <stdexcept>
#include <utility>
#include <vector>

// Hands out the given values in order and remembers each k it was asked for.
class ScriptedRandom final : public RandomSource {
public:
    ScriptedRandom() = default;
    explicit ScriptedRandom(std::vector<int> values) { script(std::move(values)); }
    void script(std::vector<int> values) { m_values.insert(m_values.end(), values.begin(), values.end()); }
    int drawInt(int k) override
    {
        asked.push_back(k);
        if (m_values.empty())
            return fallback < k ? fallback : k - 1;
        const int v = m_values.front();
        m_values.pop_front();
        if (v < 0 || v >= k)
            throw std::logic_error("scripted draw out of range");
        return v;
    }
    bool exhausted() const { return m_values.empty(); }
    std::vector<int> asked;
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
    void message(const QString &text, const QString &title, BoxStyle style) override
    {
        messages.append({text, title, style});
        events.append(QStringLiteral("message:") + text);
    }
    void beep() override
    {
        ++beeps;
        events.append(QStringLiteral("beep"));
    }
    void playSound(const QString &path) override
    {
        sounds.append(path);
        events.append(QStringLiteral("sound:") + path);
    }
    void clear()
    {
        messages.clear();
        sounds.clear();
        events.clear();
        beeps = 0;
    }
    QList<RecordedMessage> messages;
    QStringList sounds;
    QStringList events;
    int beeps = 0;
};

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

// The named child of a window; a test cannot go on without it.
template <typename T> T *namedChild(const QObject *parent, const QString &name)
{
    T *child = parent->findChild<T *>(name);
    if (!child)
        qFatal("no child named %s", qPrintable(name));
    return child;
}

inline bool allWhite(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                return false;
    return true;
}
