#pragma once
// A progress bar drawn from two skin pictures: the back over the whole bar
// and the front revealed from the left up to the value.

#include <QProgressBar>

class RadiusProgressBar : public QProgressBar
{
    Q_OBJECT
public:
    explicit RadiusProgressBar(QWidget *parent = nullptr);

    void SetMaximum(int maximum);
    void SetValue(int value);

signals:
    void showCurPos(QString text);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int mMaximum = 100;
    int mValue = 0;
};
