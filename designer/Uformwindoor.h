// The door and window dialog: edits the movie's record of one opening.
#pragma once

#include <QDialog>

#include <string>

namespace designer {

class TFormWindoor : public QDialog {
public:
    explicit TFormWindoor(QWidget* parent = nullptr);

    std::string WindoorText;  // the record, as the dialog leaves it after OK
};

}  // namespace designer
