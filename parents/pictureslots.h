// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What stands in each of the ten slots of the media folder, as the parents'
// window shows it, and the way back to the sample.
#include "parents/picturereplace.h"

#include <QImage>
#include <QSize>
#include <QString>

enum class SlotSource {
    Missing, // no file under the slot's name
    Sample, // the sample pack's file
    Own, // anything else: the family's own
};

struct SlotState {
    int slot = kFirstSlot;
    SlotSource picture = SlotSource::Missing;
    SlotSource text = SlotSource::Missing;
    QString picturePath; // where the board reads the picture from; empty when it has none
    QString wholeText; // the text as the board shows it
    QString firstLine; // its first line that is not blank
};

// What the board makes of a slot's picture, as the window shows it.
struct PictureLook {
    QImage thumbnail; // the picture fitted to the thumbnail size; null when it cannot be shown
    QString problem; // why the board could not show the picture; empty when it can
};

// Reads what stands in the slot in folder, and the slot's text with the
// board's own reader, so what the window shows is what the child will see:
// where the folder lacks a file, the installed pack's (its text in the
// user's language), which counts as the sample. Anything under the slot's
// name, a link that leads nowhere included, is the family's own. The
// picture itself is not decoded: see lookAtPicture.
SlotState readSlot(const QString &folder, int slot);

// Decodes the picture at path with the board's reader and makes its
// thumbnail. Takes as long as the picture is large; safe to call from any
// thread.
PictureLook lookAtPicture(const QString &path, QSize thumbnailSize);

// A text that changes whenever the file at path is replaced or written to,
// so a thumbnail made once can be kept until then.
QString fileVersion(const QString &path);

// Puts the sample's picture and text back into the slot in folder: with the
// pack installed, by removing the family's two files, so the board takes the
// pack's; without one, by writing the sample's files over them.
Result<void> useSample(const QString &folder, int slot);
