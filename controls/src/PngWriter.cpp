#include "PngWriter.h"

#include <png.h>

#include <csetjmp>
#include <vector>

namespace {

void WriteToDevice(png_structp png, png_bytep data, png_size_t length)
{
    auto *file = static_cast<QIODevice *>(png_get_io_ptr(png));
    if (file->write(reinterpret_cast<const char *>(data), qint64(length)) != qint64(length))
        png_error(png, "short write");
}

void FlushDevice(png_structp) {}

// The libpng calls, apart from anything with a destructor: libpng reports an
// error by a long jump back to the setjmp here.
bool Encode(png_structp png, png_infop info, const QImage &pixels, bool alpha, png_bytepp rows, QIODevice &file)
{
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_write_fn(png, &file, WriteToDevice, FlushDevice);
    png_set_IHDR(png, info, png_uint_32(pixels.width()), png_uint_32(pixels.height()), 8,
                 alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (pixels.dotsPerMeterX() > 0 && pixels.dotsPerMeterY() > 0)
        png_set_pHYs(png, info, png_uint_32(pixels.dotsPerMeterX()), png_uint_32(pixels.dotsPerMeterY()),
                     PNG_RESOLUTION_METER);
    // The fastest deflate level, and each row stored as its difference from
    // the row above: a chart's rows mostly repeat, so that filter alone
    // packs nearly as well as trying all five, in less than half the time.
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, info);
    return true;
}

} // namespace

bool WriteFastPng(const QImage &image, QIODevice &file)
{
    if (image.isNull()) return false;
    const bool alpha = image.hasAlphaChannel();
    const QImage pixels = image.convertToFormat(alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    std::vector<png_bytep> rows(std::size_t(pixels.height()));
    for (int y = 0; y < pixels.height(); ++y) rows[std::size_t(y)] = const_cast<png_bytep>(pixels.constScanLine(y));
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    const bool written = info != nullptr && Encode(png, info, pixels, alpha, rows.data(), file);
    png_destroy_write_struct(&png, info != nullptr ? &info : nullptr);
    return written;
}
