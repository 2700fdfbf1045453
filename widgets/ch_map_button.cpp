#include "widgets/ch_map_button.h"

#include "device/channeldefaults.h"
#include "device/globaldata.h"
#include "device/roles.h"
#include "widgets/buttonrules.h"
#include "widgets/channelrules.h"
#include "widgets/fitrules.h"
#include "widgets/mymenuitem.h"
#include "widgets/theme.h"

#include <QHash>
#include <QMenu>
#include <QMouseEvent>
#include <QWidgetAction>
#include <utility>

namespace {

// The skin's size of the button's and its menu's texts.
int skinPixelSize()
{
    return nearest((uiLanguage == LanguageChinese ? 12 : 9) * uiScale);
}

QString fontSizeStyle(int px)
{
    return QStringLiteral("font-size:%1px").arg(px);
}

// The size a role name is drawn in, kept by name, room, skin size and font:
// the names are few, and every refresh of the pages sets each channel's
// name again, where measuring it at each size tried would cost the refresh.
int rolePixelSize(const QFont &font, const QString &name, int width, int largest)
{
    static QHash<QString, int> fitted;
    const QString key = QStringLiteral("%1/%2/%3/%4/")
                            .arg(width)
                            .arg(largest)
                            .arg(font.weight())
                            .arg(font.family())
        + name;
    const auto found = fitted.constFind(key);
    if (found != fitted.cend())
        return *found;
    return *fitted.insert(key, fittedPixelSize(font, name, width, largest));
}

} // namespace

CH_Map_Button::CH_Map_Button(QWidget *parent)
    : QPushButton(parent)
{
    connect(this, &QPushButton::clicked, this, &CH_Map_Button::popupmenu);
}

QMenu *CH_Map_Button::menu()
{
    if (!mMenu)
        BuildMenu();
    return mMenu;
}

QAction *CH_Map_Button::roleAction(int role)
{
    menu();
    return mRoleActions[role];
}

void CH_Map_Button::BuildMenu()
{
    // The actions belong to the menu, so that a rebuild leaves none behind.
    mMenu = new QMenu(this);
    for (int role = 0; role < speakerRoleCount; ++role) {
        mRoleActions[role] = new QAction(mMenu);
        mRoleActions[role]->setData(role);
        mRoleActions[role]->setCheckable(true);
    }
    mRoleActions[0]->setText(tr("空"));
    mMenu->addAction(mRoleActions[0]);
    for (const RoleSubmenu &sub : roleSubmenus) {
        QMenu *submenu = mMenu->addMenu(tr(sub.title));
        for (int row : sub.rows) {
            if (row == RowLeftTitle || row == RowRightTitle) {
                auto *title = new QWidgetAction(submenu);
                title->setDefaultWidget(
                    new MyMenuItem(nullptr, row == RowLeftTitle ? tr("左") : tr("右")));
                title->setEnabled(false);
                submenu->addAction(title);
                continue;
            }
            QAction *action = mRoleActions[row];
            action->setText(sub.bandNames ? tr(roleBandName(row)) : speakerRoleNames[row]);
            submenu->addAction(action);
        }
    }
    mMenu->setStyleSheet(fontSizeStyle(skinPixelSize()));
    connect(mMenu, &QMenu::triggered, this, &CH_Map_Button::CH_Map_Changed);
}

// The next opening builds the menu again, in the language and scale of then.
void CH_Map_Button::RebuildMenu()
{
    delete std::exchange(mMenu, nullptr);
    UpdateText();
}

void CH_Map_Button::UpdateText()
{
    if (mDataType == OutputDataType) {
        if (roleCode(mChannel) >= speakerRoleCount)
            setRoleCode(mChannel, 0);
        mCurrentRole = roleCode(mChannel);
    }
    // A long role name keeps its room inside the frame in a smaller size.
    const QString name = roleName(mCurrentRole);
    ensurePolished();
    applyStyleSheet(this,
        fontSizeStyle(
            rolePixelSize(font(), name, framedTextWidth(width(), uiScale), skinPixelSize())));
    setText(name);
}

void CH_Map_Button::SetLocked(bool locked)
{
    mLocked = locked;
    setCursor(locked ? Qt::ArrowCursor : Qt::PointingHandCursor);
    setEnabled(!locked);
    update();
}

void CH_Map_Button::popupmenu()
{
    if (mLocked)
        return;
    menu();
    const QSet<int> taken = takenRoles(cascadePresent);
    for (int role = 0; role < speakerRoleCount; ++role) {
        mRoleActions[role]->setChecked(false);
        mRoleActions[role]->setEnabled(!taken.contains(role));
    }
    const int own = roleCode(mChannel);
    if (own != 0 && own < speakerRoleCount)
        mRoleActions[own]->setChecked(true);
    mMenu->exec(mapToGlobal(QPoint(0, height())));
}

void CH_Map_Button::CH_Map_Changed(QAction *mAct)
{
    const int role = mAct->data().toInt();
    if (mDataType == OutputDataType) {
        setRoleCode(mChannel, role);
        applyDefaultCrossover(mChannel);
        applyDefaultInputMix(mChannel);
    }
    UpdateText();
    emit eqChanged();
}

void CH_Map_Button::mouseReleaseEvent(QMouseEvent *event)
{
    QPushButton::mouseReleaseEvent(event);
    if (event->button() == Qt::RightButton)
        emit rightButtonClicked(mapToGlobal(event->localPos().toPoint()));
}

void CH_Map_Button::mouseDoubleClickEvent(QMouseEvent *event)
{
    QPushButton::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
}
