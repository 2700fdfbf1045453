/*
 * Builds the gain step combo and a row of curve switches, and turns clicks on them into the global
 * settings eqGainStep and curveShown. A switch click also emits updateEQMap so that the graph can
 * redraw; a new gain step is just stored. SetupButtons fills mSwitches and mScrollBar, which
 * UpdateCascade and the arrow slots use without a null test.
 */
#include "tuning/channel_linedlg.h"

#include "device/globaldata.h"
#include "tuning/model/outputedits.h"
#include "ui_channel_linedlg.h"
#include "widgets/linebutton.h"
#include "widgets/theme.h"

#include <QHBoxLayout>
#include <QScrollBar>
#include <QSignalBlocker>

namespace {

// Combo index and EQ gain step, in the order of the combo's items.
// clang-format off
const char *const eqStepTexts[] = { QT_TRANSLATE_NOOP("Channel_LineDlg", "0.1dB"),
                                    QT_TRANSLATE_NOOP("Channel_LineDlg", "0.5dB"),
                                    QT_TRANSLATE_NOOP("Channel_LineDlg", "1.0dB") };
// clang-format on
const QColor switchNormal("#778c9f");
const QColor switchHover("#3798f2");
constexpr int switchIndent = 12;
constexpr int switchWidth = 55;
constexpr int arrowStep = 20;

} // namespace

Channel_LineDlg::Channel_LineDlg(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::Channel_LineDlg)
{
    ui->setupUi(this);
    SetupButtons();
}

Channel_LineDlg::~Channel_LineDlg()
{
    delete ui;
}

void Channel_LineDlg::fillSteps()
{
    // Without the blocker, clear() and the first addItem would fire currentIndexChanged, and the
    // slot would store the first step in eqGainStep before it is read below. A language change
    // would then reset the user's choice.
    const QSignalBlocker blocker(ui->comboBox_db_step);
    ui->comboBox_db_step->clear();
    for (const char *text : eqStepTexts)
        ui->comboBox_db_step->addItem(tr(text));
    ui->comboBox_db_step->setCurrentIndex(gainStepIndex(eqGainStep));
}

void Channel_LineDlg::SetupButtons()
{
    const float s = uiScale;
    ui->comboBox_db_step->SetIcons(
        themePublicDir + "Dbstep_normal", themePublicDir + "Dbstep_focus");
    fillSteps();
    auto *layout = new QHBoxLayout;
    layout->setSpacing(0);
    layout->setContentsMargins(0, 1, 0, 0);
    for (int i = 0; i < outputChannelCount; ++i) {
        auto *b = new LineButton(ui->scrollAreaWidgetContents);
        b->setObjectName(QStringLiteral("CurveSwitch_%1").arg(i + 1));
        b->setMinimumWidth(int(switchWidth * s));
        b->mChannel = i;
        b->SetTextColors(switchNormal, switchHover, QColor(channelColours[i]));
        b->SetText(QStringLiteral("CH-") + QString::number(i + 1));
        b->SetTextIndent(switchIndent);
        b->setCursor(Qt::PointingHandCursor);
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, SIGNAL(clicked()), this, SLOT(SLOT_Btn_Clicked()));
        // The cascade unit's switches are created even when it is absent, so UpdateCascade can
        // show them later without rebuilding the layout.
        b->setVisible(cascadePresent || i < unitChannelCount);
        layout->addWidget(b);
        mSwitches[i] = b;
    }
    ui->scrollAreaWidgetContents->setLayout(layout);
    mScrollBar = ui->scrollArea->horizontalScrollBar();
    mScrollBar->setCursor(Qt::PointingHandCursor);
    for (CustomButton *arrow : { ui->QBtn_LeftArr, ui->QBtn_RightArr })
        arrow->setFixedSize(int(10 * s), int(16 * s));
    connect(ui->QBtn_LeftArr, SIGNAL(mouseClicked()), this, SLOT(Slot_LeftArr_Clicked()));
    connect(ui->QBtn_RightArr, SIGNAL(mouseClicked()), this, SLOT(Slot_RightArr_Clicked()));
    UpdateCascade();
}

void Channel_LineDlg::SLOT_Btn_Clicked()
{
    auto *b = qobject_cast<LineButton *>(sender());
    if (!b)
        return;
    // The button leaves its selection to this slot, which inverts it. curveShown is written before
    // the signal, so a receiver that redraws at once sees the new state.
    const bool shown = !b->IsSelected();
    b->SetSelected(shown);
    curveShown[b->mChannel] = shown ? 1 : 0;
    emit updateEQMap();
}

void Channel_LineDlg::on_comboBox_db_step_currentIndexChanged(int index)
{
    // An emptied combo reports index -1, which must not reach the table.
    if (index >= 0 && index < gainStepCount)
        eqGainStep = gainStepCodes[index];
}

void Channel_LineDlg::Slot_LeftArr_Clicked()
{
    if (mScrollBar->value() > mScrollBar->minimum())
        mScrollBar->setValue(int(mScrollBar->value() - arrowStep * uiScale));
}

void Channel_LineDlg::Slot_RightArr_Clicked()
{
    if (mScrollBar->value() < mScrollBar->maximum())
        mScrollBar->setValue(int(mScrollBar->value() + arrowStep * uiScale));
}

void Channel_LineDlg::retranslateUi()
{
    ui->Label_CurCHName->setText(tr("EQ增益步径"));
    ui->label_channelLine->setText(tr("曲线开关"));
    ui->QBtn_LeftArr->setText(QString());
    ui->QBtn_RightArr->setText(QString());
    fillSteps();
}

void Channel_LineDlg::UpdateCascade()
{
    const float s = uiScale;
    for (int i = unitChannelCount; i < outputChannelCount; ++i)
        mSwitches[i]->setVisible(cascadePresent);
    // The first unit's switches stand at the left and the cascade's at the right, so the view
    // picks the end to scroll to.
    mScrollBar->setValue(
        deviceView == firstUnitView ? mScrollBar->minimum() : mScrollBar->maximum());
    ui->scrollArea->setFixedHeight(int((cascadePresent ? 30 : 26) * s));
    ui->QBtn_LeftArr->setVisible(cascadePresent);
    ui->QBtn_RightArr->setVisible(cascadePresent);
}
