#include "lib3d/dialogs/LibraryDialog.h"

#include "lib3d/dialogs/CPanoramaBitmap.h"
#include "lib3d/dialogs/PictureFitting.h"
#include "lib3d/records/PathText.h"
#include "lib3d/records/TextMatch.h"
#include "lib3d/scene/ViewSettings.h"
#include "platform/fs/Files.h"
#include "platform/fs/PathText.h"
#include "platform/text/Numbers.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalForm.h"

#include <QDialog>
#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPixmap>
#include <QPushButton>
#include <QWidget>

#include <string>
#include <string_view>

namespace lib3d {

namespace {

int openDialogs = 0;

// Counts one open dialog for its lifetime, also when the run throws.
class OpenDialogCount {
public:
    OpenDialogCount() { ++openDialogs; }
    ~OpenDialogCount() { --openDialogs; }
    OpenDialogCount(const OpenDialogCount&) = delete;
    OpenDialogCount& operator=(const OpenDialogCount&) = delete;
};

void RefuseField(QLineEdit& field, const std::string& message)
{
    static_cast<void>(platform::ui::MessageBox(message, LibraryCaption, platform::ui::Buttons::Ok,
                                               platform::ui::Icon::Warning));
    field.setFocus();
    field.selectAll();
}

// The whole field, blanks around it allowed, is one number of the form `real` allows.
bool WholeNumber(const std::string& text, bool real)
{
    std::size_t at = text.find_first_not_of(' ');
    const std::size_t end = text.find_last_not_of(' ');
    if (at == std::string::npos)
        return false;
    if (text[at] == '+' || text[at] == '-')
        ++at;
    bool digits = false;
    bool point = false;
    for (; at <= end; ++at) {
        const char c = text[at];
        if (c >= '0' && c <= '9') {
            digits = true;
        } else if (real && c == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    return digits;
}

// Calls the handler when the edit loses the focus; one handler at a time.
class FocusLostFilter : public QObject {
public:
    FocusLostFilter(QLineEdit& edit, std::function<void()> handler) : QObject(&edit), handler(std::move(handler))
    {
        edit.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusOut && !running) {
            running = true;
            handler();
            running = false;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> handler;
    static inline bool running = false;
};

}  // namespace

platform::ui::ModalResult RunLibraryDialog(QDialog& dialog)
{
    dialog.setWindowModality(Qt::ApplicationModal);
    const OpenDialogCount open;
    return platform::ui::ShowModal(dialog);
}

bool IsLibraryDialogOpen()
{
    return openDialogs > 0;
}

void RedrawView(platform::win::WindowHandle view)
{
    RedrawEnabled = 1;
    // The view draws on its paint event (the engine paints the native window, Qt nothing), so
    // the event itself is sent: this works also while the view is covered by the dialog.
    if (QWidget* window = view ? QWidget::find(static_cast<WId>(view)) : nullptr) {
        QPaintEvent event(window->rect());
        QCoreApplication::sendEvent(window, &event);
    }
}

std::optional<int> CheckIntField(QLineEdit& field, std::optional<int> min, std::optional<int> max)
{
    const std::string text = field.text().toStdString();
    if (!WholeNumber(text, false)) {
        RefuseField(field, "请键入一个整数。");
        return std::nullopt;
    }
    const int value = platform::text::ParseInt(text);
    if ((min && value < *min) || (max && value > *max)) {
        RefuseField(field, "“请填入一个在" + std::to_string(min.value_or(value)) + "和"
                               + std::to_string(max.value_or(value)) + "之间的整数。”");
        return std::nullopt;
    }
    return value;
}

std::optional<double> CheckRealField(QLineEdit& field, std::optional<double> min, std::optional<double> max)
{
    const std::string text = field.text().toStdString();
    if (!WholeNumber(text, true)) {
        RefuseField(field, "请键入一个数。");
        return std::nullopt;
    }
    const double value = platform::text::ParseDouble(text);
    if ((min && value < *min) || (max && value > *max)) {
        RefuseField(field, "“请填入一个在" + platform::text::FormatG(min.value_or(value)) + "和"
                               + platform::text::FormatG(max.value_or(value)) + "之间的数字。”");
        return std::nullopt;
    }
    return value;
}

std::optional<unsigned> CheckUnsignedField(QLineEdit& field, unsigned max)
{
    const std::string text = field.text().toStdString();
    const std::size_t at = text.find_first_not_of(' ');
    if (!WholeNumber(text, false) || text[at] == '-' || text[at] == '+') {
        RefuseField(field, "“请填入一个正整数。”");
        return std::nullopt;
    }
    const long long value = platform::text::ParseInt(text);
    if (value < 0 || value > static_cast<long long>(max)) {
        RefuseField(field, "“请填入一个在0和" + std::to_string(max) + "之间的整数。”");
        return std::nullopt;
    }
    return static_cast<unsigned>(value);
}

void OnFocusLost(QLineEdit& edit, std::function<void()> handler)
{
    new FocusLostFilter(edit, std::move(handler));  // owned by the edit
}

DialogButtonRow MakeDialogButtonRow(QDialog& dialog, const QString& okText)
{
    auto* row = new QHBoxLayout;
    auto* ok = new QPushButton(okText, &dialog);
    ok->setObjectName("1");
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("取消"), &dialog);
    cancel->setObjectName("2");
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    return {row, ok, cancel};
}

platform::ui::ModalResult RunCountDialog(QDialog& dialog, QLineEdit& countField, int max, int& count,
                                         const std::function<void()>& keep)
{
    auto* ok = new QPushButton(QStringLiteral("确定"), &dialog);
    ok->setObjectName("1");
    ok->setDefault(true);
    ok->setGeometry(dialog.width() - 85, dialog.height() - 38, 75, 28);
    int entered = count;
    QObject::connect(ok, &QPushButton::clicked, &dialog, [&] {
        if (keep)
            keep();
        const std::optional<int> value = CheckIntField(countField, 1, max);
        if (!value)
            return;
        entered = *value;
        dialog.accept();
    });
    const platform::ui::ModalResult result = RunLibraryDialog(dialog);
    if (result == platform::ui::ModalResult::Ok)
        count = entered;
    return result;
}

void ShowPictureInControl(const std::string& file, QLabel& control, CPanoramaBitmap& preview)
{
    const bool readable = platform::fs::Exists(file) && LowerAscii(GetFileExtension(file)) != ".tga";
    if (readable && preview.LoadFromFile(file)) {
        const QRect fitted = FitRectKeepAspect(control.contentsRect(), preview.width, preview.height);
        const std::optional<QImage> scaled = ScaleBitmap(preview.bitmap, fitted.width(), fitted.height());
        // A picture that would shrink on one axis and grow on the other is shown as Qt scales it.
        control.setPixmap(QPixmap::fromImage(scaled ? *scaled : preview.bitmap.scaled(fitted.size())));
        return;
    }
    static_cast<void>(preview.LoadFromResource(PlaceholderBitmapId, "BMP"));
    control.setPixmap(QPixmap::fromImage(preview.bitmap));
}

void ShowTemplatePicture(const std::string& file, QLabel& control, CPanoramaBitmap& preview)
{
    std::string picture = LowerAscii(file);
    if (platform::fs::HasExtension(picture, ".xml"))
        picture = std::string(platform::fs::RemoveExtension(picture)) + ".jpg";
    ShowPictureInControl(picture, control, preview);
}

}  // namespace lib3d
