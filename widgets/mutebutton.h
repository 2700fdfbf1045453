#pragma once
// A speaker-position button of the car picture: two picture sets (sound on,
// muted) of three states; a left click is reported only when it is not the
// first half of a double click.

#include "widgets/delayedclickbutton.h"

#include <QPixmap>

class MuteButton : public DelayedClickButton
{
    Q_OBJECT
public:
    explicit MuteButton(QWidget *parent = nullptr);

    void SetIcons(const QString &normal, const QString &focus, const QString &sel,
        const QString &normalMute, const QString &focusMute, const QString &selMute);
    void SetSelected(bool selected);
    void SetMuted(bool muted, bool notify);
    bool IsMuted() const { return mMuted; }

    int mChannel = -1;

signals:
    void mouseClicked();
    void mouseEntered();
    void mouseLeaved();

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void delayedClick() override { emit mouseClicked(); }

private:
    // normal, focus, selected, then the same three muted (mutePicture order)
    QPixmap mPictures[6];
    bool mHovered = false;
    bool mMuted = false;
    bool mSelected = false;
};
