// Answers the modal dialogs that a command opens, in order, as a clerk would: each dialog
// that becomes active is handed to the next step. A dialog that no step expects is closed
// after a while, so that a wrong turn fails the test instead of hanging it.
#pragma once

#include <QApplication>
#include <QObject>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <deque>
#include <functional>

class ModalScript : public QObject {
  public:
    explicit ModalScript(std::deque<std::function<void(QWidget*)>> steps) : steps_(std::move(steps)) {
        connect(&timer_, &QTimer::timeout, this, [this] { poll(); });
        timer_.start(10);
    }
    bool finished() const { return steps_.empty(); }

  private:
    void poll() {
        QWidget* dialog = QApplication::activeModalWidget();
        if (dialog == nullptr || dialog->property("scripted").toBool()) return;
        if (steps_.empty()) {
            if (++idleTicks_ > 300) dialog->close();
            return;
        }
        dialog->setProperty("scripted", true);
        auto step = std::move(steps_.front());
        steps_.pop_front();
        step(dialog);
    }

    std::deque<std::function<void(QWidget*)>> steps_;
    QTimer timer_;
    int idleTicks_ = 0;
};
