// `TFormSamples`: the sample rooms of the program folder ("\elements\samples\<name>\", where a
// downloaded sample room is unpacked too), offered when the program has no product site and so
// no new-design wizard of its own: the sample-room page of the wizard, offline. Each room shows
// its picture and name; 打开 opens its design.
#pragma once

#include "designer/OnlineForms.h"

#include <QDialog>

#include <string>

class QListWidget;
class QPushButton;

namespace designer {

class TFormSamples : public QDialog, public NewWizard {
public:
    // `appDir` is read at every showing.
    explicit TFormSamples(const std::string& appDir, QWidget* parent = nullptr);

    void SetPage(int page) override { Page = page; }
    void SetCloseCaption(std::string_view caption) override;
    // Only the sample-room page (1) is there offline: any other page ends as cancelled at once.
    [[nodiscard]] platform::ui::ModalResult ShowModal() override;

    void FillSamples();

    QListWidget* ListViewSamples;
    QPushButton* ButtonOpen;
    QPushButton* SButtonClose;

private:
    const std::string& AppDir;
    int Page = 1;
};

}  // namespace designer
