#pragma once

// A canvas whose backdrop is the 64 x 64 application icon, as the intro and
// help windows show it.

#include <QWidget>

class IconCanvas : public QWidget
{
public:
    explicit IconCanvas(QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;
};
