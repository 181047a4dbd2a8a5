// Printing the view: the picture the engine window shows, and a .bmp picture file, each drawn
// stretched onto a rectangle of the printer's page. The printer is a QPainter open on the
// printer (or any paint device); rectangles are in its device pixels.
#pragma once

#include <QImage>

#include <string_view>

class QPainter;

namespace lib3d {

class CSceneController;

// The view as the engine last presented it: the host window's client size less 2 pixels each
// way, from the top-left corner; what the X server shows of the 3D window, else the engine's
// screenshot. Null when neither gives one (the null driver) or there is no device.
[[nodiscard]] QImage GrabViewPicture(CSceneController& controller);

// `PrintViewImage`: the view picture stretched onto the rectangle (x, y, width, height), whose
// corners go from device to logical units of the painter first. Nothing without a picture.
void PrintViewImage(CSceneController& controller, QPainter& printer, int x, int y, int width, int height);

// `PrintBitmapFile`: the Windows bitmap at `path` (a path text of the system) stretched onto
// the rectangle. A missing file draws nothing; a file that is no bitmap draws nothing and the
// user gets "无法加载位图！".
void PrintBitmapFile(QPainter& printer, int x, int y, int width, int height, std::string_view path);

}  // namespace lib3d
