// SPDX-License-Identifier: GPL-3.0-or-later
// The picture reader (BMP checks, run-length decoding, then Qt's readers) on
// any bytes.
#include "media/picturefile.h"

#include <QBuffer>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    const Result<QImage> picture = readPicture(buffer);
    // Either a picture in the one format the window copies from, or a reason.
    if (picture ? picture->format() != QImage::Format_RGB32 : picture.message().isEmpty())
        std::abort();
    return 0;
}
