// The cloud render window: its controls, the job list and the polled stages.
#include "designer/online/Uformrcloud.h"

#include "designer/online/OnlineErrors.h"

#include "platform/text/Numbers.h"

#include <QCloseEvent>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace designer::online {

namespace {

constexpr const char* CloudStageCaptions[] = {"提交数据", "文件处理", "等候渲染", "正在渲染", "渲染完毕"};
constexpr char CloudThumbnailCaption[] = "缩略图";

template <typename T>
T* CloudNamed(T* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QLineEdit* CloudReadOnlyEdit(QWidget* parent, const char* name)
{
    auto* edit = CloudNamed(new QLineEdit(parent), name);
    edit->setReadOnly(true);
    return edit;
}

const char* CloudRenderTypeWord(int type)
{
    return type == 1 ? "效果图" : type == 2 ? "全景图" : "";
}

const char* CloudRenderGradeWord(int grade)
{
    static constexpr const char* Words[] = {"快速", "中级", "高级", "超级"};
    return grade >= 1 && grade <= 4 ? Words[grade - 1] : nullptr;
}

}  // namespace

TFormRCloud::TFormRCloud(std::string programFolder, QWidget* parent)
    : QDialog(parent), programFolder(std::move(programFolder))
{
    setObjectName(QStringLiteral("FormRCloud"));
    setWindowTitle(QStringLiteral("云渲染状态查询"));
    auto* columns = new QHBoxLayout(this);

    GroupBoxJobs = CloudNamed(new QGroupBox(QStringLiteral("渲染列表"), this), "GroupBoxJobs");
    auto* jobsColumn = new QVBoxLayout(GroupBoxJobs);
    ListBoxJob = CloudNamed(new QListWidget(GroupBoxJobs), "ListBoxJob");
    ListBoxJob->setFixedWidth(170);
    jobsColumn->addWidget(ListBoxJob);
    columns->addWidget(GroupBoxJobs);

    auto* details = new QVBoxLayout;
    auto* fields = new QGridLayout;
    const auto label = [this](const char* caption) { return new QLabel(QString::fromUtf8(caption), this); };
    EditJobId = CloudReadOnlyEdit(this, "EditJobId");
    EditUploadTime = CloudReadOnlyEdit(this, "EditUploadTime");
    EditRenderType = CloudReadOnlyEdit(this, "EditRenderType");
    EditRenderGrade = CloudReadOnlyEdit(this, "EditRenderGrade");
    EditImageWidth = CloudReadOnlyEdit(this, "EditImageWidth");
    EditImageHeight = CloudReadOnlyEdit(this, "EditImageHeight");
    EditStart = CloudReadOnlyEdit(this, "EditStart");
    EditEnd = CloudReadOnlyEdit(this, "EditEnd");
    fields->addWidget(label("渲染标识："), 0, 0);
    fields->addWidget(EditJobId, 0, 1, 1, 4);
    fields->addWidget(label("上传时间："), 1, 0);
    fields->addWidget(EditUploadTime, 1, 1, 1, 4);
    fields->addWidget(label("渲染类型："), 2, 0);
    fields->addWidget(EditRenderType, 2, 1);
    fields->addWidget(label("渲染级别："), 2, 2);
    fields->addWidget(EditRenderGrade, 2, 3, 1, 2);
    fields->addWidget(label("图像大小："), 3, 0);
    fields->addWidget(label("宽度"), 3, 1);
    fields->addWidget(EditImageWidth, 3, 2);
    fields->addWidget(label("高度"), 3, 3);
    fields->addWidget(EditImageHeight, 3, 4);
    fields->addWidget(label("开始时间："), 4, 0);
    fields->addWidget(EditStart, 4, 1, 1, 4);
    fields->addWidget(label("结束时间："), 5, 0);
    fields->addWidget(EditEnd, 5, 1, 1, 4);
    details->addLayout(fields);

    auto* stages = new QGridLayout;
    stages->addWidget(label("渲染进度："), 0, 0, 2, 1);
    for (std::size_t i = 0; i < Shapes.size(); ++i) {
        const std::string name = "Shape" + std::to_string(i + 1);
        Shapes[i] = CloudNamed(new QFrame(this), name.c_str());
        Shapes[i]->setFrameShape(QFrame::Box);
        Shapes[i]->setFixedSize(56, 14);
        Shapes[i]->setAutoFillBackground(true);
        stages->addWidget(new QLabel(QString::fromUtf8(CloudStageCaptions[i]), this), 0, static_cast<int>(i) + 1,
                          Qt::AlignHCenter);
        stages->addWidget(Shapes[i], 1, static_cast<int>(i) + 1, Qt::AlignHCenter);
    }
    details->addLayout(stages);

    PanelImage = CloudNamed(new QGroupBox(QString::fromUtf8(CloudThumbnailCaption), this), "PanelImage");
    auto* imageBox = new QVBoxLayout(PanelImage);
    ImageRender = CloudNamed(new QLabel(PanelImage), "ImageRender");
    ImageRender->setAlignment(Qt::AlignCenter);
    ImageRender->setFixedSize(400, 240);
    ImageRender->setToolTip(QStringLiteral("点击查看原图"));
    ImageRender->installEventFilter(this);
    imageBox->addWidget(ImageRender);
    details->addWidget(PanelImage, 1);

    PanelProgress = CloudNamed(new QWidget(this), "PanelProgress");
    auto* progressRow = new QHBoxLayout(PanelProgress);
    progressRow->setContentsMargins(0, 0, 0, 0);
    LabelProType = CloudNamed(new QLabel(PanelProgress), "LabelProType");
    ProgressBar1 = CloudNamed(new QProgressBar(PanelProgress), "ProgressBar1");
    ProgressBar1->setRange(0, 100);
    progressRow->addWidget(LabelProType);
    progressRow->addWidget(ProgressBar1, 1);
    PanelProgress->hide();
    details->addWidget(PanelProgress);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(label("消耗Tessmo币：   "));
    EditCost = CloudReadOnlyEdit(this, "EditCost");
    EditCost->setText(QStringLiteral("0"));
    EditCost->setFixedWidth(70);
    buttons->addWidget(EditCost);
    buttons->addStretch(1);
    BitBtnRefresh = CloudNamed(new QPushButton(QStringLiteral("刷新"), this), "BitBtnRefresh");
    BitBtnImage = CloudNamed(new QPushButton(QStringLiteral("原图"), this), "BitBtnImage");
    BitBtnSave = CloudNamed(new QPushButton(QStringLiteral("保存"), this), "BitBtnSave");
    for (QPushButton* button : {BitBtnRefresh, BitBtnImage, BitBtnSave}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    details->addLayout(buttons);
    columns->addLayout(details, 1);

    TimerRefresh = CloudNamed(new QTimer(this), "TimerRefresh");
    TimerRefresh->setInterval(5000);
    TimerRender = CloudNamed(new QTimer(this), "TimerRender");
    TimerRender->setInterval(2000);

    connect(BitBtnRefresh, &QPushButton::clicked, this, [this] { ShowingErrors([this] { BitBtnRefreshClick(); }); });
    connect(BitBtnImage, &QPushButton::clicked, this, [this] { ShowingErrors([this] { ImageRenderClick(); }); });
    connect(BitBtnSave, &QPushButton::clicked, this, [this] { ShowingErrors([this] { BitBtnSaveClick(); }); });
    connect(ListBoxJob, &QListWidget::itemClicked, this, [this] { ShowingErrors([this] { ListBoxJobClick(); }); });
    connect(TimerRefresh, &QTimer::timeout, this, [this] { ShowingErrors([this] { TimerRefreshTimer(); }); });
    connect(TimerRender, &QTimer::timeout, this, [this] { TimerRenderTimer(); });
    WaitBeforeList = [] { QThread::msleep(1000); };
    ShowStages(0);
    // A fixed dialog border.
    setFixedSize(sizeHint());
}

TFormRCloud::~TFormRCloud() = default;

WebCloudOperationSoap& TFormRCloud::Cloud()
{
    if (!Service)
        throw SoapError("云渲染服务没有设置。");
    return *Service;
}

void TFormRCloud::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        ShowingErrors([this] { FormShow(); });
}

void TFormRCloud::closeEvent(QCloseEvent* event)
{
    FormClose();
    QDialog::closeEvent(event);
}

void TFormRCloud::done(int result)
{
    FormClose();
    QDialog::done(result);
}

bool TFormRCloud::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ImageRender && event->type() == QEvent::MouseButtonRelease)
        ShowingErrors([this] { ImageRenderClick(); });
    return QDialog::eventFilter(watched, event);
}

void TFormRCloud::FormShow()
{
    ListBoxJob->clear();
    if (WaitBeforeList)
        WaitBeforeList();
    const std::string list = Cloud().GetUserJobs(CloudUserId);
    if (!list.empty()) {
        std::size_t from = 0;
        for (;;) {
            const std::size_t comma = list.find(',', from);
            ListBoxJob->addItem(QString::fromStdString(list.substr(from, comma - from)));
            if (comma == std::string::npos)
                break;
            from = comma + 1;
        }
    }
    if (CurrentJobId.empty() && ListBoxJob->count() > 0) {
        ListBoxJob->setCurrentRow(0);
        CurrentJobId = ListBoxJob->item(0)->text().toStdString();
    }
    if (!CurrentJobId.empty())
        BitBtnRefreshClick();
    // A finished job needs no polling.
    if (JobStatus < 6)
        TimerRefresh->start();
}

void TFormRCloud::ShowStages(int reached)
{
    for (std::size_t i = 0; i < Shapes.size(); ++i) {
        QPalette palette = Shapes[i]->palette();
        palette.setColor(QPalette::Window, static_cast<int>(i) < reached ? Qt::blue : Qt::white);
        Shapes[i]->setPalette(palette);
        Shapes[i]->setProperty("reached", static_cast<int>(i) < reached);
    }
}

bool TFormRCloud::StageReached(int stage) const
{
    return stage >= 1 && stage <= 5 && Shapes[static_cast<std::size_t>(stage - 1)]->property("reached").toBool();
}

void TFormRCloud::SetThumbnail(const QImage& image)
{
    picture = image;
    if (image.isNull()) {
        ImageRender->clear();
        return;
    }
    ImageRender->setPixmap(QPixmap::fromImage(
        image.scaled(ImageRender->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void TFormRCloud::BitBtnRefreshClick()
{
    EditStart->clear();
    EditEnd->clear();
    EditCost->setText(QStringLiteral("0"));
    JobStatus = 0;
    PanelImage->setTitle(QString::fromUtf8(CloudThumbnailCaption));
    const std::unique_ptr<CRJob> job = Cloud().GetClientJob(CurrentJobId);
    if (!job)
        return;
    JobStatus = job->RenderStatus;
    EditJobId->setText(QString::fromStdString(job->JobId));
    EditUploadTime->setText(QString::fromStdString(job->UploadTime));
    EditRenderType->setText(QString::fromUtf8(CloudRenderTypeWord(job->RenderType)));
    if (const char* grade = CloudRenderGradeWord(job->RenderGrade))
        EditRenderGrade->setText(QString::fromUtf8(grade));
    EditCost->setText(QString::number(static_cast<int>(job->CostValue)));
    EditImageWidth->setText(QString::number(job->ImageWidth));
    EditImageHeight->setText(QString::number(job->ImageHeight));
    ShowStages(0);
    SetThumbnail({});
    pictureFile.clear();

    switch (job->RenderStatus) {
    case 1:
    case 2:
    case 3:
        ShowStages(job->RenderStatus);
        ProgressBar1->setValue(0);
        TimerRender->stop();
        break;
    case 4: {
        ShowStages(4);
        static constexpr int GradeFactors[] = {30, 60, 120};
        // The estimate of the super grade keeps the maximum it had.
        if (job->RenderGrade >= 1 && job->RenderGrade <= 3)
            ProgressBar1->setMaximum(
                static_cast<int>(job->ImageWidth * GradeFactors[job->RenderGrade - 1] * 0.0015625));
        TimerRender->start();
        LabelProType->setText(QStringLiteral("渲染"));
        PanelProgress->show();
        break;
    }
    case 5:
        ShowStages(5);
        TimerRender->stop();
        LabelProType->setText(QStringLiteral("下载"));
        ProgressBar1->setMaximum(100);
        ProgressBar1->setValue(0);
        PanelImage->setTitle(QStringLiteral("接着将为你下载渲染图，请稍等..."));
        break;
    case 6:
        TimerRefresh->stop();
        TimerRender->stop();
        ShowStages(5);
        FetchPicture(job->ImagePath);
        break;
    default:
        break;
    }
    if (job->RenderStatus > 3)
        EditStart->setText(QString::fromStdString(job->StartTime));
    if (job->RenderStatus > 4)
        EditEnd->setText(QString::fromStdString(job->EndTime));
    if (job->RenderStatus != 4) {
        TimerRender->stop();
        PanelProgress->hide();
    }
}

void TFormRCloud::TimerRefreshTimer()
{
    TimerRefresh->stop();
    // A failing refresh leaves by its error, and the timer stays off.
    BitBtnRefreshClick();
    if (JobStatus < 6)
        TimerRefresh->start();
}

void TFormRCloud::TimerRenderTimer()
{
    ProgressBar1->setValue(ProgressBar1->value() + 2);
}

void TFormRCloud::ListBoxJobClick()
{
    const QListWidgetItem* item = ListBoxJob->currentItem();
    if (item == nullptr)
        return;
    TimerRefresh->stop();
    CurrentJobId = item->text().toStdString();
    BitBtnRefreshClick();
    if (JobStatus < 6)
        TimerRefresh->start();
}

void TFormRCloud::FormClose()
{
    TimerRefresh->stop();
    TimerRender->stop();
}

}  // namespace designer::online
