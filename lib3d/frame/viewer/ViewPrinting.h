// Printing the view: the picture the engine window shows, and a .bmp picture file, each drawn
// stretched onto a rectangle of the printer's page. The printer is a QPainter open on the
// printer (or any paint device); rectangles are in its device pixels.
#pragma once

#include <QImage>
#include <QRect>

#include <string_view>

class QPainter;

namespace lib3d {

class CSceneController;

// What the engine last presented in the 3D window, width x height pixels from its top-left
// corner: a picture source put in (WindowPictureSource), else what the X server shows of the
// window, else the engine's screenshot. Null when none gives one, for an empty size or without a
// device.
[[nodiscard]] QImage GrabWindowPicture(CSceneController& controller, int width, int height);

// The view: the host window's client size less 2 pixels each way (GrabWindowPicture).
[[nodiscard]] QImage GrabViewPicture(CSceneController& controller);

// Where the printed page puts the title box, the logo and the view, in printer pixels, for a
// view of the host window's client size and a printable area of pageWidth x pageHeight at the
// printer's resolution: the view as wide as the page less 10 mm when the page is relatively
// taller than the view, else as tall as the page less 20 mm; the title box 12 mm high above it,
// the logo 20 x 10 mm at its right end.
struct PrintLayout {
    QRect titleBox;
    QRect logo;
    QRect view;
};
[[nodiscard]] PrintLayout LayOutPrintedView(int hostWidth, int hostHeight, double dpiX, double dpiY, int pageWidth,
                                            int pageHeight);

// `PrintViewImage`: the view picture stretched onto the rectangle (x, y, width, height), whose
// corners go from device to logical units of the painter first. Nothing without a picture.
void PrintViewImage(CSceneController& controller, QPainter& printer, int x, int y, int width, int height);

// `PrintBitmapFile`: the Windows bitmap at `path` (a path text of the system) stretched onto
// the rectangle. A missing file draws nothing; a file that is no bitmap draws nothing and the
// user gets "无法加载位图！".
void PrintBitmapFile(QPainter& printer, int x, int y, int width, int height, std::string_view path);

}  // namespace lib3d
