#pragma once
// Answers the modal windows of a flow as they open: each file dialog takes
// the next queued path (an empty one cancels), each message box is noted
// and closed, or confirmed where confirm asks so and the box offers it.

#include <QObject>
#include <QStringList>
#include <QTimer>

class ModalScript : public QObject
{
public:
    ModalScript();
    bool confirm = false;
    QStringList paths;
    QStringList messages;
    QStringList dialogFolders;

private:
    void answer();
    QTimer poll;
};
