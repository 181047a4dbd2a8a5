// A laying canvas on a fake window with the rectangle tool, its picture control the size of the
// canvas (view coordinates are canvas pixels), and helpers that lay rectangles and pictures.
#pragma once

#include "tests/paving/FakeCanvasHost.h"

#include "paving/model/TMyCanvas.h"
#include "paving/model/TRegion.h"
#include "paving/tools/TRegionOP.h"
#include "paving/tools/ToolSet.h"

#include <QBuffer>
#include <QPainter>

#include <gtest/gtest.h>

#include <memory>

namespace tests::paving {

using namespace ::paving;

// A picture file's bytes: a w x h PNG, left half `left`, right half `right`.
inline PictureBlock HalvesPicture(int w, int h, QColor left, QColor right, const char* format = "PNG")
{
    QImage picture(w, h, QImage::Format_RGB32);
    QPainter painter(&picture);
    painter.fillRect(0, 0, w / 2, h, left);
    painter.fillRect(w / 2, 0, w - w / 2, h, right);
    painter.end();
    auto bytes = std::make_shared<QByteArray>();
    QBuffer buffer(bytes.get());
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, format, 100);
    return bytes;
}

class CanvasFixture : public testing::Test {
protected:
    void SetUp() override { Scene(600, 400, 1.0f); }

    // A new scene; the view is the canvas bitmap's own size.
    void Scene(int widthMm, int heightMm, float mmPerPixel)
    {
        host.lines.clear();
        canvas = std::make_unique<TMyCanvas>(host);
        AddEditTools(*canvas);
        ASSERT_TRUE(canvas->InitScene(500, 500, widthMm, heightMm, mmPerPixel));
        tool = static_cast<TRegionOP*>(canvas->Tools.front().get());
    }

    std::shared_ptr<TRegion> AddRect(int x0, int y0, int x1, int y1)
    {
        auto region = std::make_shared<TRegion>(*canvas);
        region->TopLeft = QPoint(x0, y0);
        region->BottomRight = QPoint(x1, y1);
        region->BuildPath();
        region->UpdateBounds();
        canvas->AddObject(region);
        return region;
    }

    // The shape button of the rectangle, as the window presses it.
    void ArmRectangle() { Arm("region"); }

    // A shape button, as the window presses it: the tool of that kind, ready to draw.
    TManagerWD& Arm(const std::string& typeName)
    {
        canvas->ReleaseTool();
        canvas->ClearTempObjects();
        canvas->ToolForTypeName(typeName);
        canvas->DrawingMode = 1;
        canvas->ArmTool();
        return *canvas->CurrentTool;
    }

    // Clicks and moves in canvas pixels, as the window passes them on.
    void Click(QPoint at, int button = ButtonLeft) { canvas->MouseDown(button, at.x(), at.y()); }
    void MoveTo(QPoint to, TShiftState shift = 0) { canvas->MouseMove(shift, to.x(), to.y()); }

    FakeCanvasHost host;
    std::unique_ptr<TMyCanvas> canvas;
    TRegionOP* tool = nullptr;
};

}  // namespace tests::paving
