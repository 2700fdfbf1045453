#include "app/qmsgbox.h"

#include "app/messagelayout.h"
#include "device/globaldata.h"
#include "ui_qmsgbox.h"
#include "widgets/dialogkeys.h"
#include "widgets/dialogwindow.h"
#include "widgets/dragband.h"
#include "widgets/theme.h"

#include <QPointer>
#include <QTimer>

namespace {

// Design size of every button of the box.
constexpr QSize buttonSize(80, 28);
// How much narrower and wider than the design the text area may become so
// that no word of the text is broken.
constexpr double narrowestTextShare = 0.8;
constexpr int widestTextFactor = 3;

QPointer<QWidget> &owner()
{
    static QPointer<QWidget> window;
    return window;
}

} // namespace

int execMessageBox(const QString &text, int kind, int buttonSet, int autoCloseMs)
{
    // The box belongs to the main window, whichever part of the application
    // asks, and takes only the application's style.
    const auto buttons = MessageButtons(buttonSet);
    QMsgBox box(owner(), text, MessageKind(kind), buttons, autoCloseMs);
    const int result = box.exec();
    if (QMsgBox::isThreeWaySet(buttons))
        return box.choice();
    return result == QDialog::Accepted ? 1 : 0;
}

void QMsgBox::setOwner(QWidget *window)
{
    owner() = window;
}

void installApplicationMessageBox()
{
    installMessageBox(execMessageBox);
}

bool QMsgBox::isThreeWaySet(MessageButtons buttonSet)
{
    return buttonSet == ButtonsClearConfirm || buttonSet == ButtonsSaveRecall
        || buttonSet == ButtonsMuteUnmute || buttonSet == ButtonsIgnoreRestore;
}

QMsgBox::QMsgBox(QWidget *parent, const QString &text, MessageKind kind, MessageButtons buttonSet,
    int autoCloseMs)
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
    setUpKeys();
    scaleChildren();
    fitText();
}

QMsgBox::~QMsgBox()
{
    delete ui;
}

void QMsgBox::init()
{
    mChoice = ChoiceSkipOrClosed;
    setWindowFlags(dialogWindowFlags);
}

// The text can be selected and copied, by mouse and by keyboard.
void QMsgBox::selectableText()
{
    QLabel *label = ui->QMSG_content;
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    label->setFocusPolicy(Qt::StrongFocus);
}

// Return does the confirm button's action in every set, also where the set
// hides that button. The box opens on that button, or on its text where the
// set hides it.
void QMsgBox::setUpKeys()
{
    QWidget *opening = ui->QB_next;
    if (ui->QB_next->isHidden())
        opening = ui->QMSG_content;
    setUpDialogKeys(this,
        { ui->QB_CloseDlg, ui->QMSG_content, ui->QB_skip, ui->QB_cancel, ui->QB_next }, opening,
        [this] { on_QB_next_clicked(); });
}

void QMsgBox::setupKind()
{
    struct KindLook
    {
        MessageKind kind;
        const char *title;
        const char *icon;
    };
    static const KindLook looks[] = {
        { MessageTips, QT_TRANSLATE_NOOP("QMsgBox", "提示"), "Info_ico" },
        { MessageError, QT_TRANSLATE_NOOP("QMsgBox", "错误"), "Error_ico" },
        { MessageUpgradeFailed, QT_TRANSLATE_NOOP("QMsgBox", "固件更新失败"), "Upgrade_fail" },
        { MessageUpgradeDone, QT_TRANSLATE_NOOP("QMsgBox", "固件更新成功"), "Upgrade_success" },
        { MessageLinkLost, QT_TRANSLATE_NOOP("QMsgBox", "USB连接已断开"), "CloseUSB" },
        { MessageConnectFailed, QT_TRANSLATE_NOOP("QMsgBox", "连接失败"), "CloseUSB" },
    };
    const char *title = QT_TRANSLATE_NOOP("QMsgBox", "警告");
    const char *icon = "Warn_ico";
    for (const KindLook &look : looks) {
        if (look.kind == mKind) {
            title = look.title;
            icon = look.icon;
        }
    }
    if (mKind == MessageTips && mButtonSet == ButtonsTweeterProtect)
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
    case ButtonsOk:
        t = { QString(), QString(), tr("确定") };
        break;
    case ButtonsOkCancel:
        t = { QString(), tr("取消"), tr("确定") };
        break;
    case ButtonsIgnoreCancelOk:
        t = { tr("忽略"), tr("取消"), tr("确定") };
        break;
    case ButtonsYesNo:
        t = { QString(), tr("否"), tr("是") };
        break;
    case ButtonsClearConfirm:
        t = { cancelText, tr("清空"), tr("确认") };
        break;
    case ButtonsQuit:
        t = { tr("退出"), QString(), QString() };
        break;
    case ButtonsNone:
        t = { QString(""), QString(), QString() };
        ui->QB_skip->setEnabled(false);
        break;
    case ButtonsTweeterProtect:
        t = { QString(), tr("取消"), systemBlock.tweeterProtectOff != 0 ? tr("保护") : tr("解除") };
        break;
    case ButtonsSaveRecall:
        t = { tr("取消"), tr("保存"), tr("调用") };
        break;
    case ButtonsMuteUnmute:
        t = { cancelText, tr("一键静音"), tr("解除静音") };
        break;
    case ButtonsOkCancelPlain:
        t = { QString(), tr("取消"),
            uiLanguage == LanguageChinese ? tr("确定") : QStringLiteral("OK") };
        break;
    case ButtonsIgnoreRestore:
        // Ignore takes the keys, so that no key press alone restores.
        t = { QString(), tr("恢复出厂"), tr("忽略") };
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
    // The label's frame and padding lie around its text; it has no margin
    // or indent of its own.
    const int frameHeight = label->height() - label->contentsRect().height();
    const int extra = keepWordsWhole() + frameHeight - label->height();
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
// with it, until the lines break only at spaces. Returns the height of the
// text's lines at the width it leaves, found from the same layout of the
// text: asking the label would lay the whole text out again.
int QMsgBox::keepWordsWhole()
{
    QLabel *label = ui->QMSG_content;
    const int frame = label->width() - label->contentsRect().width();
    const int design = label->contentsRect().width();
    const QSize kept = wordKeepingSize(
        mText, label->font(), design, int(design * narrowestTextShare), design * widestTextFactor);
    const int grow = kept.width() - design;
    if (grow != 0)
        label->setFixedWidth(kept.width() + frame);
    if (grow < 0) {
        // Centred where the design's text area is.
        label->move(label->x() - grow / 2, label->y());
    } else if (grow > 0) {
        QPushButton *close = ui->QB_CloseDlg;
        close->move(close->x() + grow, close->y());
        ui->layoutWidget->setFixedWidth(ui->layoutWidget->width() + grow);
        resize(width() + grow, height());
    }
    return kept.height();
}

void QMsgBox::on_QB_CloseDlg_clicked()
{
    close();
}

void QMsgBox::on_QB_skip_clicked()
{
    mChoice = isThreeWaySet(mButtonSet) ? ChoiceSkipOrClosed : ChoiceCancel;
    close();
}

void QMsgBox::on_QB_next_clicked()
{
    if (isThreeWaySet(mButtonSet)) {
        mChoice = ChoiceNext;
    } else if (mButtonSet == ButtonsTweeterProtect) {
        systemBlock.tweeterProtectOff = systemBlock.tweeterProtectOff == 0 ? 1 : 0;
    } else {
        mChoice = ChoiceSkipOrClosed;
    }
    accept();
}

void QMsgBox::on_QB_cancel_clicked()
{
    mChoice = ChoiceCancel;
    reject();
}
