// Setting up QFileDialog from a VCL-style request and reading the choice back.
#include "platform/ui/QtUi.h"

#include "platform/ui/CommonDialogs.h"
#include "platform/ui/FileFilter.h"

#include <QFileDialog>

namespace platform::ui {
namespace {

QString DefaultTitle(FileDialogKind kind)
{
    return IsSaveKind(kind) ? QStringLiteral("另存为") : QStringLiteral("打开");
}

}  // namespace

void ConfigureFileDialog(QFileDialog& dialog, const FileDialogRequest& request)
{
    const bool save = IsSaveKind(request.kind);
    dialog.setWindowTitle(request.title.empty() ? DefaultTitle(request.kind) : QString::fromStdString(request.title));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    // The list shows the VCL descriptions; the case-insensitive patterns stay out of sight.
    dialog.setOption(QFileDialog::HideNameFilterDetails, true);

    QStringList filters;
    for (const std::string& filter : ToQtNameFilters(request.filter))
        filters << QString::fromStdString(filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        // VCL starts on the first filter when FilterIndex is out of range.
        const int index = request.filterIndex >= 1 && request.filterIndex <= filters.size() ? request.filterIndex - 1 : 0;
        dialog.selectNameFilter(filters[index]);
    }
    if (!request.initialDir.empty())
        dialog.setDirectory(QString::fromStdString(ToSlashSeparators(request.initialDir)));
    if (!request.fileName.empty())
        dialog.selectFile(QString::fromStdString(ToSlashSeparators(request.fileName)));
}

FileDialogResult FileDialogResultOf(const QFileDialog& dialog)
{
    FileDialogResult result;
    const QStringList files = dialog.selectedFiles();
    if (!files.isEmpty())
        result.fileName = files.first().toStdString();
    // With HideNameFilterDetails, Qt 6.4 reports the selected filter without its patterns.
    const QStringList filters = dialog.nameFilters();
    const QString selected = dialog.selectedNameFilter();
    for (qsizetype i = 0; i < filters.size(); ++i) {
        if (filters[i] == selected || filters[i].left(filters[i].lastIndexOf(QStringLiteral(" ("))) == selected) {
            result.filterIndex = int(i) + 1;
            break;
        }
    }
    return result;
}

}  // namespace platform::ui
