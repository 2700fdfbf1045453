#pragma once
// The car picture of the delay page: at the two places of every speaker
// role a button for the channel that plays it, labelled with its number. A
// click mutes or unmutes that channel; the current channel and its delay
// group show selected, and the covered half of a bridged pair is greyed.

#include <QList>
#include <QPixmap>
#include <QVector>
#include <QWidget>

namespace Ui {
class SpeakerForm;
}

class MuteButton;
class QLabel;
struct SpeakerPlace;

class SpeakerForm : public QWidget
{
    Q_OBJECT
public:
    explicit SpeakerForm(QWidget *parent = nullptr);
    ~SpeakerForm() override;

    void UpdateData();
    void UpdateMuteIcons();
    void HighlightChannel(int ch);
    void HighlightGroupMembers();
    void UpdateBridgeButtons();

signals:
    // A speaker's button muted or unmuted these channels, its own first.
    void muteChanged(const QVector<int> &channels);

private slots:
    void DelayBtnClicked();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void SetupButtons();
    // Binds button and label i of the combined lists to a place.
    void bindPlace(int i, const SpeakerPlace &place);
    void setCovered(int i, bool covered);

    Ui::SpeakerForm *ui;
    // The skin's largest picture, on a page not in view at start-up: it is
    // decoded when the form is first painted.
    QPixmap mCarPixmap;
    // Places A of roles 1 .. 37, then places B.
    QList<MuteButton *> mAllButtons;
    QList<QLabel *> mAllLabels;
};
