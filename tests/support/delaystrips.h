#pragma once
// The delay page's strips and car buttons as its tests find them, whether
// the page stands alone or in the main window.

class MuteButton;
class QWidget;
class SingleDelayForm;

// The strip labelled with channel ch, shown or not.
SingleDelayForm *stripOf(const QWidget *page, int ch);
// Whether a strip's header shows the look of a selected channel.
bool looksSelected(SingleDelayForm *strip);
// The car picture's button of channel ch.
MuteButton *carButtonOf(const QWidget *page, int ch);
bool isMutedOnStrip(const QWidget *page, int ch);
