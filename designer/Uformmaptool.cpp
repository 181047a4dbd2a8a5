// The image tool.
#include "designer/Uformmaptool.h"

#include "designer/FormParts.h"
#include "designer/Uformimagesize.h"
#include "designer/Uformshow.h"
#include "designer/imagetools/PictureOps.h"

#include "platform/fs/Files.h"
#include "platform/fs/FolderWrite.h"
#include "platform/fs/HostPaths.h"
#include "platform/fs/ProgramFolder.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalForm.h"
#include "platform/ui/ReplaceQuestion.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace designer {

using imagetools::Repeat;

// Builds the image tool and runs its commands on the one picture held by ImageMat. The size, turn,
// crop and repeat commands compute a new picture and hand it to Replace, which stores the old one
// for undo, swaps the picture and calls ResetTool. FitView works out the scale and place of the
// picture on the canvas; ViewScale and PictureRect keep that result, and the mouse handlers and
// CropSelection depend on it. A selection runs through Press, Move and Release before
// CropSelection can use it. Perspective correction and rotation share the same handles, overlay
// and command buttons.
ViewGeometry FitView(QSize picture, QRect area)
{
    ViewGeometry view;
    const int w = picture.width();
    const int h = picture.height();
    if (w > 0 && h > 0 && (w > area.width() || h > area.height())) {
        // The side that overflows more sets the percentage, and integer division rounds it down,
        // so the other side fits as well. A 1600 x 1200 picture in an 800 x 500 area has the ratio
        // 1.33 against 1.6, so the height decides: 500 * 100 / 1200 gives 41.
        view.percent = float(w) / float(h) > float(area.width()) / float(area.height())
                           ? area.width() * 100 / w
                           : area.height() * 100 / h;
    }
    view.scale = static_cast<float>(view.percent * 0.01);
    const double shownW = double(w) * double(view.scale);
    const double shownH = double(h) * double(view.scale);
    // Centres the picture along an axis with room to spare, else starts at the area's edge. An
    // empty picture has the shown size 0 and ends up as a point in the middle.
    const int left = area.width() > shownW ? static_cast<int>((area.width() - shownW) * 0.5 + area.left()) : area.left();
    const int top = area.height() > shownH ? static_cast<int>((area.height() - shownH) * 0.5 + area.top()) : area.top();
    // QRect counts its second point as inside, so right() - left() is the shown width while
    // width() is one more. Selection and cropping work with the edges, not with width().
    view.picture = QRect(QPoint(left, top), QPoint(static_cast<int>(shownW + left), static_cast<int>(shownH + top)));
    return view;
}

// The widgets belong to their Qt parents; the two sub-dialogs belong to this object and are filled
// anew before each showing. Order matters further down: the buttons must exist before
// commandButtons lists them, and ImageMat before the handles that sit on it.
TFormMaptool::TFormMaptool(QWidget* parent)
    : QDialog(parent), FormImageSize(std::make_unique<TFormImageSize>()), FormFlower(std::make_unique<TFormFlower>()),
      undo(platform::fs::ProgramPath("\\temp\\maptool"))
{
    setObjectName(QStringLiteral("FormMaptool"));
    setWindowTitle(QStringLiteral("图案生成器"));
    // A dialog border: the size stays, so the handles keep their places.
    setFixedSize(992, 666);
    auto* columns = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    ImageMat = Named(new MaptoolCanvas(this), "ImageMat");
    ImageMat->setMinimumSize(400, 300);
    ImageMat->setToolTip(QStringLiteral("点击选择颜色或纹理"));
    left->addWidget(ImageMat, 1);
    auto* status = new QHBoxLayout;
    StatusScale = Named(new QLabel(QStringLiteral("缩放倍数"), this), "StatusScale");
    StatusSize = Named(new QLabel(QStringLiteral("图像大小"), this), "StatusSize");
    StatusHint = Named(new QLabel(QStringLiteral("操作提示:请选择操作命令"), this), "StatusHint");
    StatusScale->setFixedWidth(150);
    StatusSize->setFixedWidth(150);
    status->addWidget(StatusScale);
    status->addWidget(StatusSize);
    status->addWidget(StatusHint, 1);
    left->addLayout(status);
    columns->addLayout(left, 1);

    auto* right = new QVBoxLayout;
    // Makes one button and places it in a two-column grid: index 5 lands in row 2, column 1, both
    // counted from 0. With a null grid the caller places the button itself.
    const auto button = [this](QGridLayout* grid, int index, const char* name, const char* caption,
                               std::function<void()> action) {
        auto* b = Named(new QToolButton(this), name);
        b->setText(QString::fromUtf8(caption));
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        QObject::connect(b, &QToolButton::clicked, this, std::move(action));
        if (grid)
            grid->addWidget(b, index / 2, index % 2);
        return b;
    };
    // Returns an action that calls Picture() at the click, so it works on the picture of that
    // moment and not on the empty one present during construction.
    const auto repeat = [this](Repeat kind) {
        return [this, kind] { Replace(imagetools::RepeatPicture(Picture(), kind)); };
    };
    SButtonImageFile = button(nullptr, 0, "SButtonImageFile", "选择图像", [this] { OpenPicture(); });
    right->addWidget(SButtonImageFile);
    auto* ops = new QGroupBox(QStringLiteral("图像操作"), this);
    auto* opsGrid = new QGridLayout(ops);
    SButtonSize = button(opsGrid, 0, "SButtonSize", "图像大小", [this] { ResizePicture(); });
    SButtonRot = button(opsGrid, 1, "SButtonRot", "正交旋转", [this] { Replace(imagetools::QuarterTurn(Picture())); });
    // A checkable button has already changed state when clicked arrives, so isChecked() gives the
    // new state, here and in the two mode toggles.
    SButtonSelRect = button(opsGrid, 2, "SButtonSelRect", "选择区域", [this] {
        if (SButtonSelRect->isChecked()) {
            SButtonSkew->setChecked(false);
            SButtonDRot->setChecked(false);
        }
        ImageMat->setCursor(SButtonSelRect->isChecked() ? Qt::CrossCursor : Qt::ArrowCursor);
        if (SButtonSelRect->isChecked())
            SetHint("操作提示：请在图像区域按住鼠标左键选取矩形区域");
    });
    SButtonCut = button(opsGrid, 3, "SButtonCut", "裁剪", [this] { CropSelection(); });
    SButtonSkew = button(opsGrid, 4, "SButtonSkew", "透视校正", [this] { TogglePerspective(); });
    SButtonDRot = button(opsGrid, 5, "SButtonDRot", "任意旋转", [this] { ToggleRotation(); });
    for (QToolButton* b : {SButtonSelRect, SButtonSkew, SButtonDRot})
        b->setCheckable(true);
    SButtonEdge = button(opsGrid, 6, "SButtonEdge", "描边", [this] { FramePicture(); });
    SpeedButtonLight = button(opsGrid, 7, "SpeedButtonLight", "对花调整", [this] { SeamlessPattern(); });
    right->addWidget(ops);
    auto* tiles = new QGroupBox(QStringLiteral("复制拼贴操作"), this);
    auto* tileGrid = new QGridLayout(tiles);
    SButtonLeft = button(tileGrid, 0, "SButtonLeft", "左镜像", repeat(Repeat::MirrorLeft));
    SButtonRight = button(tileGrid, 1, "SButtonRight", "右镜像", repeat(Repeat::MirrorRight));
    SButtonUp = button(tileGrid, 2, "SButtonUp", "上镜像", repeat(Repeat::MirrorUp));
    SButtonUnder = button(tileGrid, 3, "SButtonUnder", "下镜像", repeat(Repeat::MirrorDown));
    SButtonRcopy = button(tileGrid, 4, "SButtonRcopy", "右复制", repeat(Repeat::CopyRight));
    SButtonDcopy = button(tileGrid, 5, "SButtonDcopy", "下复制", repeat(Repeat::CopyDown));
    SButtonMRcopy = button(tileGrid, 6, "SButtonMRcopy", "镜右复制", repeat(Repeat::FlippedRight));
    SButtonMDcopy = button(tileGrid, 7, "SButtonMDcopy", "镜下复制", repeat(Repeat::MirroredDown));
    SButtonTileX = button(tileGrid, 8, "SButtonTileX", "横向交错", [this] { Replace(imagetools::StaggerX(Picture())); });
    SButtonTileY = button(tileGrid, 9, "SButtonTileY", "竖向交错", [this] { Replace(imagetools::StaggerY(Picture())); });
    right->addWidget(tiles);
    auto* thickRow = new QHBoxLayout;
    thickRow->addWidget(new QLabel(QStringLiteral("边宽   "), this));
    TrackBarThick = Named(new QSlider(Qt::Horizontal, this), "TrackBarThick");
    TrackBarThick->setRange(1, 10);
    TrackBarThick->setValue(1);
    thickRow->addWidget(TrackBarThick);
    right->addLayout(thickRow);
    SButtonUndo = button(nullptr, 0, "SButtonUndo", "回      退", [this] { Undo(); });
    // There is nothing to go back to yet.
    SButtonUndo->setEnabled(false);
    SButtonSave = button(nullptr, 0, "SButtonSave", "保存图像", [this] { SavePicture(); });
    auto* progressRow = new QHBoxLayout;
    progressRow->addWidget(new QLabel(QStringLiteral("处理进度    "), this));
    ProgressBar1 = Named(new QProgressBar(this), "ProgressBar1");
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    progressRow->addWidget(ProgressBar1);
    right->addLayout(progressRow);
    right->addWidget(SButtonUndo);
    right->addWidget(SButtonSave);
    auto* confirmRow = new QHBoxLayout;
    BitBtnOk = Named(new QPushButton(QStringLiteral("确定"), this), "BitBtnOk");
    BitBtnEsc = Named(new QPushButton(QStringLiteral("取消"), this), "BitBtnEsc");
    for (QPushButton* b : {BitBtnOk, BitBtnEsc}) {
        // Enter and Esc are the tool's own keys, not the dialog's default buttons.
        b->setAutoDefault(false);
        // Hidden until EnterMode shows them.
        b->hide();
        confirmRow->addWidget(b);
    }
    QObject::connect(BitBtnOk, &QPushButton::clicked, this, [this] { ConfirmMode(); });
    QObject::connect(BitBtnEsc, &QPushButton::clicked, this, [this] { CancelMode(); });
    right->addLayout(confirmRow);
    right->addStretch(1);
    columns->addLayout(right);

    // EnterMode disables these except for the mode's own button, and RefreshGeometry enables them
    // all again. A new command that must not run during a mode has to be added here.
    commandButtons = {SButtonImageFile, SButtonLeft,   SButtonRight,     SButtonUp,   SButtonUnder,  SButtonSave,
                      SButtonRcopy,     SButtonDcopy,  SButtonUndo,      SButtonMRcopy, SButtonMDcopy, SButtonSelRect,
                      SButtonCut,       SButtonSize,   SButtonRot,       SpeedButtonLight, SButtonEdge, SButtonTileX,
                      SButtonTileY,     SButtonSkew,   SButtonDRot};
    ImageMat->onPress = [this](QMouseEvent& event) { Press(event); };
    ImageMat->onMove = [this](QMouseEvent& event) { Move(event); };
    ImageMat->onRelease = [this](QMouseEvent& event) { Release(event); };
    // Indices 0 to 3 are the corners, with 0 opposite 2 and 1 opposite 3. Indices 4 and 5 move up
    // and down, 6 and 7 sideways, so they are the middles of the edges.
    const Qt::CursorShape cursors[8] = {Qt::SizeFDiagCursor, Qt::SizeBDiagCursor, Qt::SizeFDiagCursor,
                                        Qt::SizeBDiagCursor, Qt::SizeVerCursor,   Qt::SizeVerCursor,
                                        Qt::SizeHorCursor,   Qt::SizeHorCursor};
    for (int i = 0; i < 8; ++i) {
        // A child of the canvas, so its position uses the same coordinates as PictureRect and
        // SelectionRect.
        nodes[i] = new MaptoolHandle(ImageMat);
        nodes[i]->setObjectName(QStringLiteral("node%1").arg(i + 1));
        nodes[i]->setCursor(cursors[i]);
        // The index passed on starts at 0 while the object names start at 1: index 0 is node1.
        nodes[i]->onDrag = [this, i](QPoint inside, Qt::KeyboardModifiers modifiers) { DragHandle(i, inside, modifiers); };
    }
    Timer1 = new QTimer(this);
    // One colour change a second, once Release has started the timer.
    Timer1->setInterval(1000);
    QObject::connect(Timer1, &QTimer::timeout, this, [this] { Blink(); });
}

// Defined here because the header only forward-declares TFormImageSize and TFormFlower, and
// unique_ptr needs the complete types to delete them.
TFormMaptool::~TFormMaptool() = default;

void TFormMaptool::SetHint(const char* text) { StatusHint->setText(QString::fromUtf8(text)); }

// Measures the picture already in ImageMat, so callers assign a new picture first and call this
// afterwards.
void TFormMaptool::ResetTool()
{
    RefreshGeometry();
    // setChecked does not emit clicked, so the toggle handlers do not run again from here.
    SButtonSkew->setChecked(false);
    SButtonDRot->setChecked(false);
    for (MaptoolHandle* node : nodes)
        node->hide();
    // Free rotation disables node1; a later selection drags it again.
    nodes[0]->setEnabled(true);
    SetHint("操作提示：请选择操作命令");
}

void TFormMaptool::RefreshGeometry()
{
    ImageMat->ClearOverlay();
    ImageMat->setCursor(Qt::ArrowCursor);
    SButtonSelRect->setChecked(false);
    SelectionActive = false;
    // Without a selection there is nothing to blink.
    Timer1->stop();
    // This also lifts the lock of EnterMode, so a mode has to call RefreshGeometry first and
    // EnterMode afterwards.
    for (QToolButton* b : commandButtons)
        b->setEnabled(true);
    // The mouse code reads ViewScale and PictureRect, the canvas has shownRect. All of them come
    // from this one result and have to change together, or selections would miss the picture on
    // screen.
    const ViewGeometry view = FitView(Picture().size(), ImageMat->rect());
    ViewScale = view.scale;
    PictureRect = view.picture;
    ImageMat->shownRect = view.picture;
    StatusScale->setText(QStringLiteral("视图缩放:%1%").arg(view.percent));
    StatusSize->setText(QStringLiteral("宽度:%1  高度:%2").arg(Picture().width()).arg(Picture().height()));
    ImageMat->update();
}

void TFormMaptool::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!Picture().isNull())
        ResetTool();
}

// Runs without a picture too: FitView then keeps 100% and the status shows width and height 0.
void TFormMaptool::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    ResetTool();
}

// Stores the picture as it is now, so it has to run before the change. If storing fails, the
// command still goes ahead, only without a step to return to.
void TFormMaptool::PushUndo()
{
    if (undo.Push(Picture()))
        SButtonUndo->setEnabled(true);
}

// The argument is computed before the call, so with no picture loaded the operation has already
// run and its result is dropped here.
void TFormMaptool::Replace(QImage picture)
{
    if (Picture().isNull())
        return;
    PushUndo();
    ImageMat->picture = std::move(picture);
    ResetTool();
}

void TFormMaptool::OpenPicture()
{
    platform::ui::OpenPictureDialog dialog;
    dialog.Filter = "选择文件 (*.jpg)|*.jpg|选择文件 (*.bmp)|*.bmp";
    if (!dialog.Execute())
        return;
    const std::string& path = dialog.FileName;
    // Takes everything from the last dot on: "Leaf.JPG" gives ".JPG", which the next line turns
    // into ".jpg". A path without a dot gives an empty extension.
    std::string extension = path.substr(std::min(path.size(), path.rfind('.') == std::string::npos ? path.size() : path.rfind('.')));
    std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    QImage picture;
    if (extension == ".bmp" || extension == ".jpg") {
        const auto bytes = platform::fs::ReadFile(path);
        // A file that cannot be read or decoded leaves the method before anything is assigned, so
        // the current picture and its undo steps stay.
        if (!bytes || !picture.loadFromData(reinterpret_cast<const uchar*>(bytes->data()), int(bytes->size()),
                                            extension == ".bmp" ? "BMP" : "JPG")) {
            platform::ui::MessageBox("图像无法读取：" + platform::fs::DisplayPath(path), "提示");
            return;
        }
        picture = picture.convertToFormat(QImage::Format_ARGB32);
    }
    ImageMat->picture = picture;
    SavedPicture = picture;
    ResetTool();
    // The stored steps belong to the picture before, so opening a file cannot be taken back.
    undo.Clear();
}

void TFormMaptool::SavePicture()
{
    if (Picture().isNull())
        return;
    platform::ui::SavePictureDialog dialog;
    dialog.Filter = "选择文件 (*.jpg)|*.jpg";
    dialog.DefaultExt = "jpg";
    // Refusing to replace a file brings the dialog up again with another chance to name one;
    // cancelling the dialog ends the save.
    do {
        if (!dialog.Execute())
            return;
    } while (!platform::ui::MayReplace({{dialog.FileName}, {}}, "提示"));
    if (!imagetools::SaveJpeg(Picture(), dialog.FileName))
        platform::ui::MessageBox("图像无法保存：" + platform::fs::DisplayPath(dialog.FileName)
                                     + platform::fs::FailedWriteReasonLine(dialog.FileName),
                                 "提示");
}

void TFormMaptool::Undo()
{
    // RefreshGeometry enables every command button, this one included, so a click can arrive with
    // no step left.
    if (undo.Empty()) {
        SButtonUndo->setEnabled(false);
        return;
    }
    // If no picture comes back, the shown one stays.
    if (auto picture = undo.Pop()) {
        ImageMat->picture = std::move(*picture);
        // Has to come before the test for an empty store: it enables the undo button, which that
        // test may then disable.
        ResetTool();
        if (undo.Empty())
            SButtonUndo->setEnabled(false);
    }
}

void TFormMaptool::CropSelection()
{
    if (!SelectionActive) {
        platform::ui::MessageBox("请先选择操作区域。", "提示");
        ResetTool();
        return;
    }
    const float s = ViewScale;
    // Goes from canvas to picture coordinates by taking off the picture's corner and dividing by
    // the scale; the casts drop fractions. At scale 0.5 with the picture starting at x 100, a
    // selection from 150 to 250 becomes x 100 with width 200.
    const QRect rect(static_cast<int>(float(SelectionRect.left() - PictureRect.left()) / s),
                     static_cast<int>(float(SelectionRect.top() - PictureRect.top()) / s),
                     static_cast<int>(float(SelectionRect.right() - SelectionRect.left()) / s),
                     static_cast<int>(float(SelectionRect.bottom() - SelectionRect.top()) / s));
    // A selection dragged up or left has no positive size: nothing to keep.
    if (auto cropped = imagetools::Crop(Picture(), rect))
        Replace(std::move(*cropped));
    else
        ResetTool();
}

void TFormMaptool::ResizePicture()
{
    if (Picture().isNull())
        return;
    // The dialog object is reused, so ratio and sizes are set for the present picture each time.
    // The empty check above also keeps this division from meeting a height of 0.
    FormImageSize->AspectRatio = float(Picture().width()) / float(Picture().height());
    FormImageSize->EditWidth->setText(QString::number(Picture().width()));
    FormImageSize->EditHeight->setText(QString::number(Picture().height()));
    if (platform::ui::ShowModal(*FormImageSize) != platform::ui::ModalResult::Ok)
        return;
    // toInt gives 0 for text that is not a number.
    const auto resized = imagetools::Resize(Picture(), FormImageSize->EditWidth->text().toInt(),
                                            FormImageSize->EditHeight->text().toInt());
    // Tested before Replace, so a failed resize adds no undo step.
    if (!resized) {
        platform::ui::MessageBox("内存不足，图像大小未改变。", "提示");
        return;
    }
    Replace(*resized);
}

void TFormMaptool::FramePicture()
{
    if (Picture().isNull())
        return;
    platform::ui::ColorDialog dialog;
    if (!dialog.Execute())
        return;
    // Assigns the picture directly and only repaints, without ResetTool, so the view geometry, a
    // selection and the hint stay as they are.
    PushUndo();
    ImageMat->picture = imagetools::Frame(Picture(), QColor(dialog.Color.r, dialog.Color.g, dialog.Color.b),
                                          TrackBarThick->value());
    ImageMat->update();
}

void TFormMaptool::Press(const QMouseEvent& event)
{
    PressPoint = event.position().toPoint();
    ImageMat->outlineStyle = Qt::DashLine;
    // Keeps Blink from drawing the old rectangle over the new drag, as the timer may still be
    // running.
    SelectionActive = false;
    // Acts only while the selection button is down, so a press during perspective or rotation
    // leaves those handles in view.
    DrawSelection(false);
}

void TFormMaptool::Move(const QMouseEvent& event)
{
    // A move event carries no button of its own, so the held buttons are tested instead.
    if (!(event.buttons() & Qt::LeftButton) || !SButtonSelRect->isChecked())
        return;
    ImageMat->ClearOverlay();
    ImageMat->outlineColour = Qt::black;
    // The raw drag, which may reach beyond the picture or run up or left; Release does the
    // clipping.
    ImageMat->outline = QRect(PressPoint, event.position().toPoint());
    ImageMat->update();
}

void TFormMaptool::Release(const QMouseEvent& event)
{
    if (event.button() != Qt::LeftButton || !SButtonSelRect->isChecked())
        return;
    // A drag begun right of or below the picture selects nothing; one begun left of or above it is
    // clipped instead.
    if (PressPoint.x() > PictureRect.right() || PressPoint.y() > PictureRect.bottom())
        return;
    const QPoint at = event.position().toPoint();
    // Clips the start to the left and top edges and the end to the right and bottom ones. With the
    // picture from x 100 to 500, a drag from 80 to 560 selects 100 to 500. The corners are not
    // sorted, so a drag to the left keeps its end before its start.
    SelectionRect.setCoords(std::max(PressPoint.x(), PictureRect.left()), std::max(PressPoint.y(), PictureRect.top()),
                            std::min(at.x(), PictureRect.right()), std::min(at.y(), PictureRect.bottom()));
    ImageMat->ClearOverlay();
    DrawSelection(true);
    SelectionActive = true;
    // Starting a running timer restarts it, so a fresh outline stays black or grey for a full
    // second before it changes.
    Timer1->start();
    SetHint("提示：点击裁剪按钮可将选区以外的图像裁减掉");
}

}  // namespace designer
