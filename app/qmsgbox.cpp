#include "app/qmsgbox.h"

#include "app/messagelayout.h"
#include "app/tqm620.h"
#include "device/globaldata.h"
#include "ui_qmsgbox.h"
#include "widgets/dialogwindow.h"
#include "widgets/dragband.h"
#include "widgets/theme.h"

#include <QShortcut>
#include <QTimer>

namespace {

// Design size of every button of the box.
constexpr QSize buttonSize(80, 28);
// How much narrower and wider than the design the text area may become so
// that no word of the text is broken.
constexpr double narrowestTextShare = 0.8;
constexpr int widestTextFactor = 3;

} // namespace

int execMessageBox(const QString &text, int kind, int buttonSet, int autoCloseMs)
{
    // The box belongs to the main window, whichever part of the application
    // asks, and takes only the application's style.
    QMsgBox box(mainWindow, text, kind, buttonSet, autoCloseMs);
    const int result = box.exec();
    if (QMsgBox::isThreeWaySet(buttonSet))
        return box.choice();
    return result == QDialog::Accepted ? 1 : 0;
}

void installApplicationMessageBox()
{
    installMessageBox(execMessageBox);
}

bool QMsgBox::isThreeWaySet(int buttonSet)
{
    return buttonSet == 5 || buttonSet == 9 || buttonSet == 10 || buttonSet == ButtonsIgnoreRestore;
}

QMsgBox::QMsgBox(QWidget *parent, const QString &text, int kind, int buttonSet, int autoCloseMs)
    : QDialog(parent)
    , ui(new Ui::QMsgBox)
    , mButtonSet(buttonSet)
    , mAutoCloseMs(autoCloseMs)
    , mKind(kind)
    , mText(text)
{
    ui->setupUi(this);
    new DragBand(this);
    init();
    setupKind();
    setupButtons();
    ui->QMSG_content->setText(mText);
    selectableText();
    if (mAutoCloseMs != 0)
        QTimer::singleShot(mAutoCloseMs, this, &QWidget::close);
    ui->QB_next->setShortcut(QKeySequence(Qt::Key_Enter));
    auto *returnKey = new QShortcut(QKeySequence(Qt::Key_Return), this);
    connect(returnKey, &QShortcut::activated, this, &QMsgBox::on_QB_next_clicked);
    scaleChildren();
    fitText();
}

QMsgBox::~QMsgBox()
{
    delete ui;
}

void QMsgBox::init()
{
    mChoice = 0;
    setWindowFlags(dialogWindowFlags);
}

// The text can be selected and copied, by mouse and by keyboard. Tab reaches
// it after the buttons; the box still opens with the focus on its first
// button, the close button, though the text comes first in the form.
void QMsgBox::selectableText()
{
    QLabel *label = ui->QMSG_content;
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    label->setFocusPolicy(Qt::StrongFocus);
    ui->QB_CloseDlg->setFocus();
}

void QMsgBox::setupKind()
{
    struct KindLook
    {
        int kind;
        const char *title;
        const char *icon;
    };
    static const KindLook looks[] = {
        { 2, QT_TRANSLATE_NOOP("QMsgBox", "提示"), "Info_ico" },
        { 3, QT_TRANSLATE_NOOP("QMsgBox", "错误"), "Error_ico" },
        { 4, QT_TRANSLATE_NOOP("QMsgBox", "固件更新失败"), "Upgrade_fail" },
        { 5, QT_TRANSLATE_NOOP("QMsgBox", "固件更新成功"), "Upgrade_success" },
        { 6, QT_TRANSLATE_NOOP("QMsgBox", "USB连接已断开"), "CloseUSB" },
        { 7, QT_TRANSLATE_NOOP("QMsgBox", "连接失败"), "CloseUSB" },
    };
    const char *title = QT_TRANSLATE_NOOP("QMsgBox", "警告");
    const char *icon = "Warn_ico";
    for (const KindLook &look : looks) {
        if (look.kind == mKind) {
            title = look.title;
            icon = look.icon;
        }
    }
    if (mKind == 2 && mButtonSet == 8)
        title = QT_TRANSLATE_NOOP("QMsgBox", "DSP高音保护");
    const QString translated = tr(title);
    ui->QWidget_Title_Label->setText(translated);
    setWindowTitle(translated);
    const QString path = themeRoot + QStringLiteral("MsgBox/") + QLatin1String(icon);
    ui->QMsg_ICON->setPixmap(scaledPixmap(path));
}

void QMsgBox::setupButtons()
{
    const QString cancelText = uiLanguage == LanguageChinese ? QStringLiteral("取消") : tr("取消 ");
    struct Texts
    {
        QString skip, cancel, next; // a null text hides the button
    };
    Texts t;
    switch (mButtonSet) {
    case 0:
        t = { QString(), QString(), tr("确定") };
        break;
    case 1:
        t = { QString(), tr("取消"), tr("确定") };
        break;
    case 3:
        t = { tr("忽略"), tr("取消"), tr("确定") };
        break;
    case 4:
        t = { QString(), tr("否"), tr("是") };
        break;
    case 5:
        t = { cancelText, tr("清空"), tr("确认") };
        break;
    case 6:
        t = { tr("退出"), QString(), QString() };
        break;
    case 7:
        t = { QString(""), QString(), QString() };
        ui->QB_skip->setEnabled(false);
        break;
    case 8:
        t = { QString(), tr("取消"), systemBlock.tweeterProtectOff != 0 ? tr("保护") : tr("解除") };
        break;
    case 9:
        t = { tr("取消"), tr("保存"), tr("调用") };
        break;
    case 10:
        t = { cancelText, tr("一键静音"), tr("解除静音") };
        break;
    case 16:
        t = { QString(), tr("取消"),
            uiLanguage == LanguageChinese ? tr("确定") : QStringLiteral("OK") };
        break;
    case ButtonsIgnoreRestore:
        // Ignore takes the keys, so that no key press alone restores.
        t = { QString(), tr("恢复出厂"), tr("忽略") };
        break;
    default:
        break;
    }
    const QPair<QPushButton *, QString> buttons[]
        = { { ui->QB_skip, t.skip }, { ui->QB_cancel, t.cancel }, { ui->QB_next, t.next } };
    for (const auto &b : buttons) {
        b.first->setVisible(!b.second.isNull());
        b.first->setText(b.second);
    }
}

void QMsgBox::scaleChildren()
{
    // Every part keeps its design size, the buttons one of their own; all
    // are then scaled once.
    for (QWidget *w : findChildren<QWidget *>())
        w->setFixedSize(w->size());
    for (QPushButton *b : { ui->QB_cancel, ui->QB_next, ui->QB_skip })
        b->setFixedSize(buttonSize);
    scaleDialogLayout(this);
}

// A text longer than the design's text area makes the box taller, with the
// buttons below it, rather than being cut.
void QMsgBox::fitText()
{
    QLabel *label = ui->QMSG_content;
    label->ensurePolished();
    keepWordsWhole();
    const int extra = label->heightForWidth(label->width()) - label->height();
    if (extra <= 0)
        return;
    const int below = label->geometry().bottom();
    for (QWidget *w : findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        if (w->y() > below)
            w->move(w->x(), w->y() + extra);
    label->setFixedHeight(label->height() + extra);
    resize(width(), height() + extra);
}

// A path or a command is read, copied and typed whole: where the wrap would
// break one of its words the text area narrows, or else widens and the box
// with it, until the lines break only at spaces.
void QMsgBox::keepWordsWhole()
{
    QLabel *label = ui->QMSG_content;
    const int frame = label->width() - label->contentsRect().width();
    const int design = label->contentsRect().width();
    const int kept = wordKeepingWidth(
        mText, label->font(), design, int(design * narrowestTextShare), design * widestTextFactor);
    const int grow = kept - design;
    if (grow == 0)
        return;
    label->setFixedWidth(kept + frame);
    if (grow < 0) {
        // Centred where the design's text area is.
        label->move(label->x() - grow / 2, label->y());
        return;
    }
    QPushButton *close = ui->QB_CloseDlg;
    close->move(close->x() + grow, close->y());
    ui->layoutWidget->setFixedWidth(ui->layoutWidget->width() + grow);
    resize(width() + grow, height());
}

void QMsgBox::on_QB_CloseDlg_clicked()
{
    close();
}

void QMsgBox::on_QB_skip_clicked()
{
    mChoice = isThreeWaySet(mButtonSet) ? 0 : 1;
    close();
}

void QMsgBox::on_QB_next_clicked()
{
    if (isThreeWaySet(mButtonSet)) {
        mChoice = 2;
    } else if (mButtonSet == 8) {
        systemBlock.tweeterProtectOff = systemBlock.tweeterProtectOff == 0 ? 1 : 0;
    } else {
        mChoice = 0;
    }
    accept();
}

void QMsgBox::on_QB_cancel_clicked()
{
    mChoice = 1;
    reject();
}
