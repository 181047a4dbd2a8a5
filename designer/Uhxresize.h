// The scale dialog: the real distance in mm over the measured distance in picture pixels.
#pragma once

#include <QDialog>

#include <optional>
#include <string_view>

class QLabel;
class QLineEdit;
class QPushButton;

namespace designer {

// Real distance over measured distance; none when either is not a number or the ratio is not
// a finite number (a measured distance of 0).
[[nodiscard]] std::optional<double> DistanceRatio(std::string_view real, std::string_view measured);

class TFormHxresize : public QDialog {
public:
    explicit TFormHxresize(QWidget* parent = nullptr);

    // "确定": the ratio, or the message and the dialog stays open.
    void accept() override;

    QLabel* Label7;
    QLineEdit* EditPrasize;   // real distance, mm
    QLabel* Label1;
    QLineEdit* EditViewsize;  // measured distance, picture pixels; hidden
    QPushButton* BitBtn1;
    QPushButton* BitBtn3;
    double Ratio = 1.0;  // real / measured, after OK
};

}  // namespace designer
