#pragma once
// A page of the main window whose controls are built when they are first
// needed, not before the window's first paint: the page itself (its tab, hint
// and help context) exists from the start, its controls come before it is
// first shown, when the window asks for them after its first paint, or when a
// slot of the page is called.

#include <QWidget>

class LazyPage : public QWidget {
    Q_OBJECT
  public:
    using QWidget::QWidget;

    // Builds the controls unless they are built already.
    void ensureBuilt();
    bool built() const { return built_; }

    void setVisible(bool visible) override;

  protected:
    // Creates the page's controls; runs once.
    virtual void buildControls() = 0;

  private:
    bool built_ = false;
};
