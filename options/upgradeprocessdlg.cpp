#include "options/upgradeprocessdlg.h"

#include "device/upgradeimages.h"

#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QStyleOption>

namespace {

constexpr QSize designSize(330, 228);
constexpr QRect barGeometry(20, 170, 291, 20);
constexpr QRect textGeometry(0, 196, 331, 21);
constexpr int barValueAtCreation = 24;
// The bar shows the replies once the device has answered this often.
constexpr int busyReplies = 2;
// The band that drags the window, in pixels whatever the scale.
constexpr int dragBandHeight = 150;
constexpr int percentDecimals = 2;
constexpr double fullPercent = 100.0;

} // namespace

UpgradeProcessDlg::UpgradeProcessDlg(QWidget *parent)
    : OptionDialog(parent, dragBandHeight, false)
    , bar(new QProgressBar(this))
    , text(new QLabel(this))
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("UpgradeProcessDlg"));
    resize(designSize);
    bar->setObjectName(QStringLiteral("QUpgrade_Bar"));
    bar->setGeometry(barGeometry);
    bar->setValue(barValueAtCreation);
    bar->setTextVisible(false);
    text->setObjectName(QStringLiteral("Qlabel_Upgrade_Text"));
    text->setGeometry(textGeometry);
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    setWindowTitle(tr("固件升级中，请勿关闭"));
    text->setText(tr("固件升级中，请勿关闭！"));

    setAttribute(Qt::WA_TranslucentBackground);

    // A range of 0 to 0 makes the bar a busy indicator.
    bar->setMinimum(0);
    bar->setMaximum(0);
    percentFactor = upgradePacketCount > 0 ? fullPercent / upgradePacketCount : 0.0;
    scaleLayout();
}

void UpgradeProcessDlg::SetProgressText(const QString &status)
{
    text->setText(tr("固件升级中，当前进度：%1").arg(status));
}

void UpgradeProcessDlg::SetHexPercent(int packet)
{
    // The busy range takes any value: the second reply is stored while the
    // bar still shows busy, and the third finds it and switches over.
    if (bar->value() == busyReplies)
        bar->setMaximum(upgradePacketCount);
    if (packet > 1)
        bar->setValue(packet);
    SetProgressText(
        QString::number(packet * percentFactor, 'f', percentDecimals) + QLatin1Char('%'));
}

void UpgradeProcessDlg::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
