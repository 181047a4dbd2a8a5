// A host panel as the main program's 3D panel is: mouse tracking on (the library's mouse-move
// signal carries no button), and mouse-move and left-button-up handlers that fetch the pending
// text while the library's signal is being handled.
#pragma once

#include <QEvent>
#include <QWidget>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace lib3d::test {

class FakeHostPanel : public QWidget {
public:
    struct Signal {
        QEvent::Type type;  // MouseMove for events, MouseButtonRelease for the selection
        std::string text;   // as fetched inside the handler
    };

    explicit FakeHostPanel(std::function<std::string()> fetch) : fetch(std::move(fetch)) { setMouseTracking(true); }

    std::vector<Signal> received;
    // Runs inside the handler after the fetch, as the host acts on the text.
    std::function<void(const Signal&)> whileHandling;

protected:
    void mouseMoveEvent(QMouseEvent*) override { Handle(QEvent::MouseMove); }
    void mouseReleaseEvent(QMouseEvent*) override { Handle(QEvent::MouseButtonRelease); }

private:
    void Handle(QEvent::Type type)
    {
        received.push_back({type, fetch()});
        if (whileHandling)
            whileHandling(received.back());
    }

    std::function<std::string()> fetch;
};

}  // namespace lib3d::test
