// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "catalogue.h"

#include <QImage>
#include <QString>

// Paints the pictures of a skin and writes them as compact PNG files.
class SkinWriter {
public:
    explicit SkinWriter(QString rootDir);

    // Writes every picture under rootDir/skin<N>/. On failure returns false and names the file.
    bool write(const SkinTheme &theme, const PictureList &pictures, QString *error) const;

    static QImage render(const Picture &picture, const SkinTheme &theme);
    // Writes image as PNG in the smallest lossless form Qt offers (palette when it has few colours,
    // no alpha channel when it is opaque).
    static bool savePng(const QImage &image, const QString &path, QString *error);

private:
    QString m_rootDir;
};

// All pictures of a skin on one sheet over a checkerboard, for looking at them together. Small
// pictures are repeated enlarged (nearest pixel) to check their edges.
QImage contactSheet(const SkinTheme &theme, const PictureList &pictures);
