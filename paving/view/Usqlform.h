// The material chooser "材料选择" over the local product database: the categories as a tree,
// the chosen category's products as thumbnails, the chosen product's size below. After OK the
// caller reads the product's picture path and its width and height texts.
#pragma once

#include "paving/model/ProductDatabase.h"

#include <QDialog>

#include <memory>
#include <string>
#include <vector>

class QLineEdit;
class QListWidget;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace paving {

class TSQLForm : public QDialog {
public:
    explicit TSQLForm(QWidget* parent = nullptr);
    ~TSQLForm() override;

    QTreeWidget* treeview = nullptr;
    QListWidget* ListViewProduct = nullptr;
    QLineEdit* width = nullptr;
    QLineEdit* height = nullptr;
    QPushButton* Button1 = nullptr;

    // The results, kept after the form closed.
    std::string ImageFile;
    std::string ImageWidth;
    std::string ImageHeight;
    std::string ImageRecord;  // the product's catalogue record

    void OpenDatabase();
    void FillTypeTree();
    // The products of a sub type, or of every sub type of a master type.
    void ListProducts(int id, bool master);
    void ProductSelected();
    // "确定" and a double click: OK with a chosen product, else "请选择产品。".
    void Button1Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void TreeChanged(QTreeWidgetItem* item);
    // The full picture of a product of that kind; "" when it has none. A JPEG missing beside
    // its ".h2d" is made from it once.
    [[nodiscard]] std::string PictureOf(const ProductRecord& product, int kind);

    std::unique_ptr<ProductDatabase> Database;
};

}  // namespace paving
