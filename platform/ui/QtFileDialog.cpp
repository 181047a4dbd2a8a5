// Setting up QFileDialog from a VCL-style request and reading the choice back.
#include "platform/ui/QtUi.h"

#include "platform/ui/CommonDialogs.h"
#include "platform/ui/FileFilter.h"

#include <QDateTime>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLocale>

namespace platform::ui {
namespace {

// Qt's file model writes the modified date in the environment's locale, whatever the default
// locale is, and its type texts have no Chinese translation: the dialog shows both in Chinese as
// it shows everything else.
class ChineseFileColumns final : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override
    {
        constexpr int TypeColumn = 2;
        constexpr int DateColumn = 3;
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (files && role == Qt::DisplayRole && (index.column() == TypeColumn || index.column() == DateColumn)) {
            const QModelIndex source = mapToSource(index);
            if (index.column() == DateColumn)
                return QLocale(QLocale::Chinese, QLocale::China).toString(files->lastModified(source), QLocale::ShortFormat);
            const QString suffix = files->fileInfo(source).suffix();
            if (files->isDir(source))
                return QStringLiteral("文件夹");
            return suffix.isEmpty() ? QStringLiteral("文件") : suffix.toUpper() + QStringLiteral(" 文件");
        }
        return QIdentityProxyModel::data(index, role);
    }
};

QString DefaultTitle(FileDialogKind kind)
{
    return IsSaveKind(kind) ? QStringLiteral("另存为") : QStringLiteral("打开");
}

}  // namespace

void ConfigureFileDialog(QFileDialog& dialog, const FileDialogRequest& request)
{
    const bool save = IsSaveKind(request.kind);
    // Qt's own dialog, whatever desktop the session has: it speaks Chinese with the program.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setProxyModel(new ChineseFileColumns(&dialog));  // owned by the dialog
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
