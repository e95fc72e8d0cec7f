// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What stands in each of the ten slots of the media folder, as the parents'
// window shows it, and the way back to the sample.
#include "pictures/picturereplace.h"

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
    QImage thumbnail; // the picture fitted to the thumbnail size; null when it cannot be shown
    QString pictureProblem; // why the board could not show the picture; empty when it can
    QString wholeText; // the text as the board shows it
    QString firstLine; // its first line that is not blank
};

// Reads the slot's picture and text from folder with the board's own
// readers, so what the window shows is what the child will see: where the
// folder lacks a file, the installed pack's (its text in the user's
// language), which counts as the sample.
SlotState readSlot(const QString &folder, int slot, QSize thumbnailSize);

// Puts the sample's picture and text back into the slot in folder: with the
// pack installed, by removing the family's two files, so the board takes the
// pack's; without one, by writing the sample's files over them.
SlotChange useSample(const QString &folder, int slot);
