// The seamless pattern tool.
#include "designer/Uformshow.h"

#include "designer/FormParts.h"
#include "designer/imagetools/Seamless.h"

#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

namespace designer {

// Makes a repeating tile from a picture and previews it spread over a surface. The caller sets
// SourcePicture before showing; showEvent displays it and fits the track bars to it, and a moved
// bar runs Recompute, which builds a new tile for Image1 and covers Image2 with it. Image1 is also
// where the result is kept, since Tile() returns its picture; FittedPicture therefore scales only
// while painting and leaves the stored image at full size.
FittedPicture::FittedPicture(QWidget* parent) : QWidget(parent) {}

void FittedPicture::SetPicture(QImage newPicture)
{
    picture = std::move(newPicture);
    update();
}

void FittedPicture::paintEvent(QPaintEvent*)
{
    if (picture.isNull())
        return;
    // A 400 x 200 picture in a 160 x 160 widget is drawn as 160 x 80 from (0, 40); one of 100 x 50
    // keeps its size and starts at (30, 55).
    const QSize shown = picture.width() > width() || picture.height() > height()
                            ? picture.size().scaled(size(), Qt::KeepAspectRatio)
                            : picture.size();
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(QPoint((width() - shown.width()) / 2, (height() - shown.height()) / 2), shown), picture);
}

TFormFlower::TFormFlower(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormFlower"));
    setWindowTitle(QStringLiteral("对花与明暗处理器"));
    setWindowState(Qt::WindowMaximized);
    // Room for the covered surface where the window manager does not maximise.
    setMinimumSize(800, 600);
    auto* rows = new QVBoxLayout(this);
    auto* top = Named(new QWidget(this), "Panel1");
    top->setFixedHeight(177);
    auto* topRow = new QHBoxLayout(top);
    Image1 = Named(new FittedPicture(top), "Image1");
    Image1->setFixedSize(160, 160);
    topRow->addWidget(Image1);
    topRow->addStretch(1);
    GroupBox1 = Named(new QGroupBox(QStringLiteral("参数调整"), top), "GroupBox1");
    GroupBox1->setFixedWidth(354);
    auto* grid = new QGridLayout(GroupBox1);
    const auto bold = [this](const char* caption, const char* name) {
        auto* label = Named(new QLabel(QString::fromLatin1(caption), GroupBox1), name);
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
        return label;
    };
    Xtbar = Named(new QSlider(Qt::Horizontal, GroupBox1), "Xtbar");
    EditX = DigitsEdit(GroupBox1, "EditX", "0");
    Label3 = Named(new QLabel(QStringLiteral("0"), GroupBox1), "Label3");
    Ytbar = Named(new QSlider(Qt::Horizontal, GroupBox1), "Ytbar");
    EditY = DigitsEdit(GroupBox1, "EditY", "0");
    for (QLineEdit* edit : {EditX, EditY})
        edit->setFixedWidth(60);
    grid->addWidget(bold("X:", "Label2"), 0, 0);
    grid->addWidget(Xtbar, 0, 1);
    grid->addWidget(EditX, 0, 2);
    grid->addWidget(Label3, 0, 3);
    grid->addWidget(bold("Y:", "Label1"), 1, 0);
    grid->addWidget(Ytbar, 1, 1);
    grid->addWidget(EditY, 1, 2);
    topRow->addWidget(GroupBox1);
    ButtonOk = Named(new QPushButton(QStringLiteral("确定"), top), "ButtonOk");
    // Push buttons in a dialog are auto-default otherwise, and Enter in the X or Y edit would
    // press this one and close the dialog.
    ButtonOk->setAutoDefault(false);
    topRow->addWidget(ButtonOk);
    rows->addWidget(top);
    auto* bottom = Named(new QWidget(this), "Panel2");
    auto* bottomRows = new QVBoxLayout(bottom);
    bottomRows->setContentsMargins(0, 0, 0, 0);
    Image2 = Named(new FittedPicture(bottom), "Image2");
    bottomRows->addWidget(Image2);
    rows->addWidget(bottom, 1);

    for (QSlider* bar : {Xtbar, Ytbar})
        QObject::connect(bar, &QSlider::valueChanged, this, [this] { Recompute(); });
    // A typed number moves its track bar, which keeps it within its range; an emptied edit
    // leaves the positions as they are.
    const auto follow = [this](QLineEdit* edit, QSlider* bar) {
        // textEdited comes from typing and not from setText, so the numbers Recompute writes into
        // the edits don't lead back here.
        QObject::connect(edit, &QLineEdit::textEdited, this, [this, bar](const QString& text) {
            bool ok = false;
            const int value = text.toInt(&ok);
            if (!ok)
                return;
            // A bar that doesn't move sends no valueChanged. With the bar at its maximum of 50,
            // typing 500 leaves it at 50, and only the direct Recompute puts "50" back into the
            // edit.
            const int before = bar->value();
            bar->setValue(value);
            if (bar->value() == before)
                Recompute();
        });
    };
    follow(EditX, Xtbar);
    follow(EditY, Ytbar);
    QObject::connect(ButtonOk, &QPushButton::clicked, this, [this] {
        // Without a picture there is no tile to return, so the click does nothing.
        if (!Image1->Picture().isNull())
            accept();
    });
}

void TFormFlower::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The picture is shown directly because bars that already stand at 0 send no signal below, and
    // Recompute would then not run.
    Image1->SetPicture(SourcePicture);
    FillPreview(SourcePicture);
    // The ranges go up to half the picture: a width of 300 allows 0 to 150. On a repeated showing
    // the bars may still hold old positions, and setting them to 0 then runs Recompute.
    Xtbar->setRange(0, SourcePicture.width() / 2);
    Ytbar->setRange(0, SourcePicture.height() / 2);
    Ytbar->setValue(0);
    Xtbar->setValue(0);
}

void TFormFlower::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // A resize can arrive before showEvent has supplied a picture. Afterwards the existing tile is
    // spread again; the tile itself doesn't depend on the window's size.
    if (!Image1->Picture().isNull())
        FillPreview(Image1->Picture());
}

void TFormFlower::Recompute()
{
    const int x = Xtbar->value();
    const int y = Ytbar->value();
    Label3->setText(QString::number(x));
    EditX->setText(QString::number(x));
    EditY->setText(QString::number(y));
    // Starts from SourcePicture and not from the last tile, so repeated moves of the bars don't
    // add up.
    const QImage tile = imagetools::SeamlessTile(SourcePicture, x, y);
    Image1->SetPicture(tile);
    FillPreview(tile);
}

// The covering is made for Image2's current size, which is why resizeEvent has to ask for it
// again.
void TFormFlower::FillPreview(const QImage& tile) { Image2->SetPicture(imagetools::FillTiled(tile, Image2->size())); }

}  // namespace designer
