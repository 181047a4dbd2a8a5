// The object property panel: placement, shape, filling and the edits' commits.
#include "designer/Uformpop.h"

#include "designer/ExceptionDisplay.h"
#include "designer/FormParts.h"
#include "designer/ObjectPanelRules.h"
#include "designer/PanelParts.h"
#include "designer/Umain.h"
#include "designer/Uformmodel3d.h"

#include "platform/fs/Files.h"
#include "platform/fs/PathResolve.h"
#include "platform/net/Http.h"
#include "platform/ui/MessageBox.h"
#include "protocol/ProductKeys.h"

#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPolygon>
#include <QRegion>
#include <QToolButton>

namespace designer {

namespace {

// Shows the selected object's properties in a frameless panel with a pointer triangle, and writes
// edits back to the drawing. LoadObjectInfo reads ObjectText, decides which blocks show, sets the
// body's height and calls Place, which moves the window and cuts its outline. Edits are committed
// by EditXposExit: as movie variables in view mode 2, as one command with all seven values in view
// mode 3. The product number or name in ObjectText also leads to the picture files and to the
// model for the 3D preview.
const QColor ShapeBrush(0xEE, 0xF3, 0xFA);
const QColor ShapePen(0x5A, 0x78, 0x9A);
// The form's transparent colour: what the mask leaves out.
const QColor TransparentColour(0xFF, 0, 0);

QLineEdit* NumberEdit(QWidget* parent, const char* name, int x, int y)
{
    auto* edit = Named(new QLineEdit(QStringLiteral("0"), parent), name);
    edit->setGeometry(x, y, 58, 20);
    return edit;
}

QLabel* Caption(QWidget* parent, const char* text, int x, int y, int width = 16)
{
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setGeometry(x, y, width, 20);
    return label;
}

// The picture a path names, only when it is a file below the folder.
std::string FileBelow(const std::string& folder, const std::string& name)
{
    // The result is empty when Join yields no path, so callers test for that first. Whether the
    // file exists is not checked here.
    const auto path = platform::fs::Join(folder, name);
    return path ? path->string() : std::string();
}

}  // namespace

TFormPop::TFormPop(TFormMain& main) : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint), main(main)
{
    setObjectName(QStringLiteral("FormPop"));
    setFixedSize(371, 283);
    setAutoFillBackground(true);
    QPalette back = palette();
    // The automatic fill paints the whole window in this colour; the mask set in Place then cuts
    // away what lies outside the body and the pointer.
    back.setColor(QPalette::Window, TransparentColour);
    setPalette(back);

    ShapeWin = Named(new QWidget(this), "ShapeWin");
    ShapeWin->setGeometry(PopShapeRect);
    // The controls keep the application's colours, not the form's transparent one.
    QPalette normal = QApplication::palette();
    normal.setColor(QPalette::Window, ShapeBrush);
    ShapeWin->setPalette(normal);
    ImageRight = Named(new QLabel(this), "ImageRight");
    ImageRight->setFixedSize(PopPointerSide, PopPointerSide);

    LabelCaption = Named(new QLabel(QStringLiteral("物体属性"), ShapeWin), "LabelCaption");
    QFont bold = LabelCaption->font();
    bold.setBold(true);
    LabelCaption->setFont(bold);
    LabelCaption->setGeometry(8, 4, 220, 20);
    SpeedButton2 = Named(new QToolButton(ShapeWin), "SpeedButton2");
    SpeedButton2->setText(QStringLiteral("×"));
    SpeedButton2->setToolTip(QStringLiteral("关闭"));
    SpeedButton2->setAutoRaise(true);
    SpeedButton2->setGeometry(236, 4, 18, 18);

    auto* product = Named(new QGroupBox(QStringLiteral("产品信息"), ShapeWin), "GroupBoxProduct");
    product->setGeometry(6, PopProductTop, 248, PopLowerBlockTop - PopProductTop - 4);
    GroupProduct = product;
    LabelPartsName = Named(new QLabel(QStringLiteral("名称："), product), "LabelPartsName");
    LabelPartsNumber = Named(new QLabel(QStringLiteral("编号："), product), "LabelPartsNumber");
    LabelPartsPrice = Named(new QLabel(QStringLiteral("价格："), product), "LabelPartsPrice");
    LabelSalesName = Named(new QLabel(QStringLiteral("商家："), product), "LabelSalesName");
    int y = 18;
    for (QLabel* label : {LabelPartsName, LabelPartsNumber, LabelPartsPrice, LabelSalesName}) {
        label->setGeometry(6, y, 112, 18);
        // The rows land at 18, 37, 56 and 75; the next step, 94, is where SButtonBuy sits.
        y += 19;
    }
    PanelImage = Named(new QLabel(product), "PanelImage");
    PanelImage->setGeometry(122, 18, 120, 90);
    PanelImage->setAlignment(Qt::AlignCenter);
    PanelImage->setFrameShape(QFrame::Panel);
    PanelImage->setFrameShadow(QFrame::Sunken);
    ImageParts = Named(new QLabel(PanelImage), "ImageParts");
    ImageParts->setGeometry(0, 0, 120, 90);
    ImageParts->setAlignment(Qt::AlignCenter);
    ImageParts->setToolTip(QStringLiteral("点击查看大图"));
    // The label covers the whole of PanelImage. Letting the mouse through makes PanelImage the
    // receiver of the button release that eventFilter waits for.
    ImageParts->setAttribute(Qt::WA_TransparentForMouseEvents);
    PanelImage->installEventFilter(this);
    SButtonBuy = Named(new QToolButton(product), "SButtonBuy");
    SButtonBuy->setText(QStringLiteral("购买"));
    SButtonBuy->setGeometry(6, 94, 50, 20);

    // Size, place, rotation and the buttons move up as one block when the product rows are hidden.
    LowerBlock = new QWidget(ShapeWin);
    // Its height is what remains of the full shape below PopLowerBlockTop. LoadObjectInfo moves
    // the block but relies on this height staying the same.
    LowerBlock->setGeometry(0, PopLowerBlockTop, PopShapeRect.width(), PopShapeRect.height() - PopLowerBlockTop);
    auto* sizes = new QGroupBox(QStringLiteral("尺寸"), LowerBlock);
    sizes->setGeometry(6, 0, 122, 92);
    auto* places = new QGroupBox(QStringLiteral("位置"), LowerBlock);
    places->setGeometry(132, 0, 122, 92);
    Caption(sizes, "长", 6, 18);
    Caption(sizes, "宽", 6, 42);
    Caption(sizes, "高", 6, 66);
    EditLength = NumberEdit(sizes, "EditLength", 24, 18);
    EditWidth = NumberEdit(sizes, "EditWidth", 24, 42);
    EditHeight = NumberEdit(sizes, "EditHeight", 24, 66);
    Caption(places, "X", 6, 18);
    Caption(places, "Y", 6, 42);
    Caption(places, "Z", 6, 66);
    EditXpos = NumberEdit(places, "EditXpos", 24, 18);
    EditYpos = NumberEdit(places, "EditYpos", 24, 42);
    EditZpos = NumberEdit(places, "EditZpos", 24, 66);
    Caption(LowerBlock, "转角", 8, 102, 30);
    EditRot = NumberEdit(LowerBlock, "EditRot", 38, 102);

    // Paired by index with Edits(), so both lists must keep the same order and length.
    const std::array<const char*, 7> upDowns{"UpDownXpos", "UpDownYpos", "UpDownZpos", "UpDownLength",
                                             "UpDownWidth", "UpDownHeight", "UpDownRot"};
    const std::array<QLineEdit*, 7> edits = Edits();
    for (std::size_t i = 0; i < edits.size(); ++i) {
        QLineEdit* edit = edits[i];
        // The up-down control commits through EditXposExit, just as leaving the field does. The
        // edit pointer is captured by value, so each callback keeps its own field after the loop
        // has moved on.
        auto* upDown = new UpDown(edit->parentWidget(), upDowns[i], edit, [this, edit] { EditXposExit(edit); });
        upDown->move(edit->x() + edit->width() + 1, edit->y() - 1);
        new DigitKeyFilter(edit, [this, edit] { EditXposEnter(edit); }, [this, edit] { EditXposExit(edit); });
    }

    SButtonProp = Named(new QToolButton(LowerBlock), "SButtonProp");
    SButtonProp->setGeometry(118, 102, 66, 22);
    SButtonProp->hide();
    SButton3D = Named(new QToolButton(LowerBlock), "SButton3D");
    SButton3D->setText(QStringLiteral("三维预览"));
    SButton3D->setGeometry(188, 102, 64, 22);

    connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
    connect(SButtonBuy, &QToolButton::clicked, this, [this] { Guarded([this] { SButtonBuyClick(); }); });
    connect(SButtonProp, &QToolButton::clicked, this, [this] { SButtonPropClick(); });
    connect(SButton3D, &QToolButton::clicked, this, [this] { Guarded([this] { SButton3DClick(); }); });
    // Place reads PointerPoint, so it gets a starting value before the first call.
    PointerPoint = pos();
    Place();
}

// Derives the window position, the pointer's picture and the mask from PointerPoint, AnchorPoint
// and the body's height. It has to run again after any of them changes, or the outline no longer
// fits what is painted.
void TFormPop::Place()
{
    const PopPlacement placed = PlacePop(PointerPoint, AnchorPoint, body.height());
    move(placed.panel);
    ImageRight->move(placed.pointer);
    const std::array<QPoint, 4> points = PointerPoints(placed.pointer);

    QPixmap pointer(PopPointerSide, PopPointerSide);
    pointer.fill(TransparentColour);
    {
        // The inner block ends the painter before the pixmap is handed to the label.
        QPainter painter(&pointer);
        painter.setPen(ShapeBrush);
        painter.setBrush(ShapeBrush);
        // Three points give the filled triangle, in the fill's own colour so that no edge shows.
        // The outline then runs through four points and stays open, because drawPolyline does not
        // join the last point to the first.
        painter.drawPolygon(points.data(), 3);
        painter.setPen(ShapePen);
        painter.drawPolyline(points.data(), 4);
    }
    ImageRight->setPixmap(pointer);

    // Only the body and the pointer's triangle stay: the rest is the transparent colour.
    QPolygon triangle(3);
    for (int i = 0; i < 3; ++i)
        triangle.setPoint(i, points[static_cast<std::size_t>(i)] + placed.pointer);
    // The points are relative to the pointer's picture, the mask to the window, hence the added
    // offset. The fourth outline point is not part of the triangle and gets a one-pixel region of
    // its own.
    setMask(QRegion(body) + QRegion(triangle) + QRegion(QRect(placed.pointer + points[3], QSize(1, 1))));
}

// Fills the panel from ObjectText. It must be called whenever that text changes while the panel is
// in use, since EditXposExit sends back what the fields hold.
void TFormPop::LoadObjectInfo()
{
    const std::string& text = ObjectText;
    const PopButtons buttons = PopButtonsFor(text, main.GetViewMode());
    // Without the product rows the body ends under the buttons: no empty block above 尺寸.
    const int lowerTop = buttons.product ? PopLowerBlockTop : PopProductTop;
    LowerBlock->move(0, lowerTop);
    body = PopShapeRect;
    // With the product rows this gives the full height of PopShapeRect; without them the body is
    // shorter by PopLowerBlockTop - PopProductTop.
    body.setHeight(lowerTop + LowerBlock->height());
    ShapeWin->setGeometry(body);
    // Comes after the new body height, which both the placement and the mask depend on.
    Place();
    lengthFromWidth = buttons.lengthFromWidth;
    EditXpos->setText(QString::fromStdString(GetKeyValue("xpos", text)));
    EditYpos->setText(QString::fromStdString(GetKeyValue("ypos", text)));
    // With lengthFromWidth set the two fields trade places: a record with length 800 and width 600
    // puts 800 in EditWidth and 600 in EditLength. EditXposExit uses the same flag to swap them
    // back, so the flag must match the text last loaded.
    EditWidth->setText(QString::fromStdString(GetKeyValue(lengthFromWidth ? "length" : "width", text)));
    EditLength->setText(QString::fromStdString(GetKeyValue(lengthFromWidth ? "width" : "length", text)));
    EditHeight->setText(QString::fromStdString(GetKeyValue("height", text)));
    EditRot->setText(QString::fromStdString(GetKeyValue("zrot", text)));
    EditZpos->setText(QString::fromStdString(GetKeyValue("zpos", text)));

    LabelPartsName->setText(QString::fromStdString("名称：" + GetKeyValue(protocol::keys::PartsName, text)));
    LabelPartsNumber->setText(QString::fromStdString("编号：" + GetKeyValue(protocol::keys::PartsNumber, text)));
    LabelPartsPrice->setText(QString::fromStdString(PriceLabel(GetKeyValue(protocol::keys::PartsPrice, text))));
    LabelSalesName->setText(QString::fromStdString("商家：" + GetKeyValue(protocol::keys::SalesName, text)));
    ShowPicture();
    GroupProduct->setVisible(buttons.product);

    SButtonProp->setText(QString::fromStdString(buttons.propCaption));
    SButtonProp->setVisible(!buttons.propCaption.empty());
    SButton3D->setEnabled(buttons.preview3d);
}

// Uses product\xjpg as a store of small pictures named after the product number: a file already
// there is used as it is, a missing one is downloaded from the record's PicPath. Without a number
// no file is looked for.
void TFormPop::ShowPicture()
{
    const std::string number = GetKeyValue(protocol::keys::PartsNumber, ObjectText);
    std::string path;
    if (!number.empty()) {
        const std::string folder = main.AppDir + "\\product\\xjpg";
        const std::string picPath = GetKeyValue(protocol::keys::PicPath, ObjectText);
        if (!picPath.empty())
            (void)platform::fs::CreateFolder(folder);
        path = FileBelow(folder, number + ".jpg");
        // The result is dropped because the existence test below decides whether there is a
        // picture to read.
        if (!path.empty() && !platform::fs::Exists(path))
            (void)main.Services.Download(picPath, path, DownloadKind::Picture);
    }
    QImage picture;
    if (!path.empty() && platform::fs::Exists(path)) {
        if (const auto bytes = platform::fs::ReadFile(path))
            picture.loadFromData(reinterpret_cast<const uchar*>(bytes->data()), static_cast<int>(bytes->size()), "JPEG");
    }
    // One test covers a missing number, a missing file, a failed read and data that does not
    // decode. ImageParts lies over PanelImage, so it is hidden to let the text be seen; the text
    // tells a missing product from a missing picture.
    if (picture.isNull()) {
        ImageParts->clear();
        ImageParts->hide();
        PanelImage->setText(number.empty() ? QStringLiteral("< 没有产品信息 >") : QStringLiteral("< 没有产品图片 >"));
        return;
    }
    // Fitted into 120 x 90 without distortion: a picture of 400 x 400 becomes 90 x 90.
    ImageParts->setPixmap(QPixmap::fromImage(picture.scaled(ImageParts->size(), Qt::KeepAspectRatio,
                                                            Qt::SmoothTransformation)));
    ImageParts->show();
}

// Commits an edit according to the view mode; in modes other than 2 and 3 nothing is sent. Mode 2
// passes on only the field that was edited, mode 3 passes on all of them.
void TFormPop::EditXposExit(QLineEdit* edit)
{
    const std::string value = edit->text().toStdString();
    const int view = main.GetViewMode();
    if (view == 2) {
        const std::string objectNow = main.GetMovieVariable(protocol::movie::ObjectNow);
        // Without a current object there is nothing to apply the value to, so no variable is
        // touched.
        if (objectNow.empty() || objectNow == "null")
            return;
        // Undoes the swap made in LoadObjectInfo, so that these names stand for the object's real
        // length and width. With lengthFromWidth set, leaving EditWidth writes LengthValue.
        const QLineEdit* length = lengthFromWidth ? EditWidth : EditLength;
        const QLineEdit* width = lengthFromWidth ? EditLength : EditWidth;
        const std::string_view variable = edit == length       ? protocol::movie::LengthValue
                               : edit == width      ? protocol::movie::WidthValue
                               : edit == EditRot    ? protocol::movie::RotateValueCommand
                               : edit == EditHeight ? protocol::movie::HeightValue
                               : edit == EditXpos   ? protocol::movie::XposValue
                               : edit == EditYpos   ? protocol::movie::YposValue
                                                    : protocol::movie::ZposValue;
        // The object is named before its new value is written; keep this order.
        main.SetMovieVariable(protocol::movie::ObjectChange, objectNow);
        main.SetMovieVariable(variable, value);
    } else if (view == 3) {
        const auto text = [](const QLineEdit* e) { return e->text().toStdString(); };
        // Every field goes out, whichever was edited, so a field left over from another object
        // would change this one too. The width and length fields are swapped back here as in mode
        // 2.
        main.Send3dCommand(protocol::CommandPlaceFromParams, "width=" + text(lengthFromWidth ? EditLength : EditWidth) + "&length="
                                     + text(lengthFromWidth ? EditWidth : EditLength) + "&height=" +
                                     text(EditHeight) + "&zpos=" + text(EditZpos) + "&xpos=" + text(EditXpos) +
                                     "&ypos=" + text(EditYpos) + "&zrot=" + text(EditRot));
    }
}

// Enter has two meanings: while a line is being drawn in mode 2 it gives the next segment,
// otherwise it commits the field as leaving it does. The drawing state is recognised by a piece of
// the option's name, so longer names containing it match as well.
void TFormPop::EditXposEnter(QLineEdit* edit)
{
    if (main.GetViewMode() == 2) {
        const std::string option = main.GetMovieVariable(protocol::movie::OptionNow);
        // While a polyline, floor or free wall is drawn the movie draws the next segment.
        if (option.find("多义") != std::string::npos || option.find("地面") != std::string::npos ||
            option.find("自由墙") != std::string::npos) {
            // Length and angle of the segment always come from EditWidth and EditRot, whichever
            // field Enter was pressed in. DisLine is set last, when both values are in place.
            main.SetMovieVariable(protocol::movie::DistanceValue, EditWidth->text().toStdString());
            main.SetMovieVariable(protocol::movie::RotateValue, EditRot->text().toStdString());
            main.SetMovieVariable(protocol::movie::DisLine, "1");
            return;
        }
    }
    EditXposExit(edit);
}

void TFormPop::SpeedButton2Click()
{
    close();
}

// Opens the large picture from product\jpg, a different folder from the one ShowPicture fills.
// Nothing is downloaded here: without a number or a file, only the text on PanelImage changes.
void TFormPop::ImagePartsClick()
{
    const std::string number = GetKeyValue(protocol::keys::PartsNumber, ObjectText);
    if (number.empty()) {
        PanelImage->setText(QStringLiteral("< 无产品信息 >"));
        return;
    }
    const std::string path = FileBelow(main.AppDir + "\\product\\jpg", number + ".jpg");
    if (path.empty() || !platform::fs::Exists(path)) {
        PanelImage->setText(QStringLiteral("< 无产品图片 >"));
        return;
    }
    // A callback supplied from outside; while it is unset the click has no effect.
    if (ShowPhoto)
        ShowPhoto(path);
}

void TFormPop::SButtonPropClick()
{
    main.SetMovieVariable(protocol::movie::ObjectProperties, "1");
    close();
}

void TFormPop::SButton3DClick()
{
    // The product number names the model file, and the product name stands in when there is no
    // number. With neither, the click does nothing.
    std::string name = GetKeyValue(protocol::keys::PartsNumber, ObjectText);
    if (name.empty())
        name = GetKeyValue(protocol::keys::PartsName, ObjectText);
    if (name.empty())
        return;
    StringList folders;
    // The folders are searched in the order they are added and the first match wins, so a model
    // kept beside the design, in a folder named after it, takes precedence over the shared ones. A
    // design without a file path has no such folder.
    if (!main.Design.Qv3dFilePath.empty())
        folders.push_back(GetParentPath(main.Design.Qv3dFilePath) + "\\" + GetFileTitle(main.Design.Qv3dFilePath));
    folders.push_back(main.AppDir + "\\product\\models");
    folders.push_back(main.AppDir + "\\webbase\\files");
    for (const std::string& folder : folders) {
        const std::string path = FileBelow(folder, name + ".c3d");
        if (path.empty() || !platform::fs::Exists(path))
            continue;
        TFormModel3d& preview = *main.FormModel3d;
        // Showing a window that is already visible raises no show event, and the viewer would keep
        // the old model. Hiding it first, then setting ModelPath, then showing it makes the
        // preview load the new one.
        preview.hide();
        preview.ModelPath = path;
        preview.setWindowTitle(QString::fromStdString("3D预览[鼠标左右键旋转、中键缩放,方向键移动]：" +
                                                      GetFileTitle(GetPathFileName(path))));
        preview.show();
        return;
    }
    // Reached only when none of the folders holds the model.
    platform::ui::MessageBox("包含本产品的模型图库尚未安装。", "操作提示：", platform::ui::Buttons::Ok,
                             platform::ui::Icon::Information);
}

void TFormPop::SButtonBuyClick()
{
    const std::string id = GetKeyValue(protocol::keys::PartsId, ObjectText);
    if (id.empty())
        return;
    // The id comes from the object's record, so it is percent-encoded before it becomes part of
    // the address. An empty address or an unset OpenDocument ends the click without a message.
    const std::string url = HostUrl(main.Config.ShopHost, "/item/" + platform::net::PercentEncode(id) + ".html");
    if (!url.empty() && main.OpenDocument)
        (void)main.OpenDocument(url);
}

void TFormPop::showEvent(QShowEvent* event)
{
    // Loads the fields only while FirstShow is set. Later showings keep what the last
    // LoadObjectInfo put there, so a new ObjectText needs its own call.
    if (FirstShow)
        LoadObjectInfo();
    FirstShow = false;
    QWidget::showEvent(event);
}

void TFormPop::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.setPen(ShapePen);
    painter.setBrush(ShapeBrush);
    // With a pen one pixel wide drawRect covers one pixel more than the given width and height,
    // hence the -1: a body 100 wide is framed from 0 to 99. ShapeWin covers the same area but
    // fills no background, so the frame and fill show through it.
    painter.drawRect(body.adjusted(0, 0, -1, -1));
}

bool TFormPop::eventFilter(QObject* watched, QEvent* event)
{
    // The release is acted on but not swallowed: it still goes on to the normal handling below.
    if (watched == PanelImage && event->type() == QEvent::MouseButtonRelease)
        Guarded([this] { ImagePartsClick(); });
    return QWidget::eventFilter(watched, event);
}

}  // namespace designer
