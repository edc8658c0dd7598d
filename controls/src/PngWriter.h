// Writes chart pictures as PNG through libpng, with the row filter chosen
// for speed: Qt's own writer tries every filter on every row, which costs
// more than drawing the chart.
#pragma once

#include <QImage>
#include <QIODevice>

// The image's pixels as 8-bit RGB (RGBA when it has an alpha channel), its
// resolution kept; false when libpng fails.
bool WriteFastPng(const QImage &image, QIODevice &file);
