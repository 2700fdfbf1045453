#pragma once
// Name plate of an output channel selector: the channel icon, "CH-n" and the
// rated power of that amplifier output.

#include <QPixmap>
#include <QWidget>

class CH_RouteName : public QWidget
{
    Q_OBJECT
public:
    explicit CH_RouteName(QWidget *parent = nullptr);

    void SetChannel(int ch);
    void SetSelected(bool selected);
    bool IsSelected() const { return mHighlighted; }
    QString name() const { return mName; }
    QString powerText() const { return mPowerText; }
    const QPixmap &icon() const { return mIcon; }
    // The power line's font and the rectangle it is centred in.
    QFont powerFont() const;
    QRect powerRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString mName;
    QString mPowerText;
    QPixmap mIcon;
    bool mHighlighted = false;
    int mChannel = 0;
};
