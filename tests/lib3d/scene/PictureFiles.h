// Small picture files made by code for the texture tests.
#pragma once

#include <QColor>
#include <QImage>

#include <filesystem>
#include <fstream>
#include <string>

namespace lib3d::test {

// A 2 x 2 picture in the given format, saved by Qt (the format follows the file's extension).
inline std::string WritePicture(const std::filesystem::path& file, QImage::Format format = QImage::Format_RGB32)
{
    QImage picture(2, 2, format);
    if (format == QImage::Format_Indexed8) {
        picture.setColorTable({qRgb(255, 0, 0), qRgb(0, 0, 255)});
        picture.fill(1);
    } else {
        picture.fill(QColor(200, 100, 50));
    }
    picture.save(QString::fromStdString(file.string()));
    return file.string();
}

// A 2 x 2 uncompressed 24-bit TGA picture (Qt writes none).
inline std::string WriteTga(const std::filesystem::path& file)
{
    std::string bytes(18, '\0');
    bytes[2] = 2;    // uncompressed true colour
    bytes[12] = 2;   // width
    bytes[14] = 2;   // height
    bytes[16] = 24;  // bits per pixel
    bytes += std::string(2 * 2 * 3, '\x7f');
    std::ofstream(file, std::ios::binary) << bytes;
    return file.string();
}

}  // namespace lib3d::test
