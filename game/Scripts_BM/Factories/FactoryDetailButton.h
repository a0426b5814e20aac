#pragma once
// A factory's status button: its status line, the time left on its queue, a badge while
// goods wait, and a tap that opens the factory's enhancements window (through the
// show-factory-detail channel). It draws on its own canvas, shown with its factory.

#include <string>

#include "engine/core/Component.h"

namespace engine {
class Button;
class Canvas;
class Text;
}  // namespace engine
class Factory_BM;
class FactoryEvent_BM;
class Notification;

class FactoryDetailButton : public engine::Component {
public:
    FactoryDetailButton() { SetEnabled(false); }

    engine::Canvas* Canvas = nullptr;
    FactoryEvent_BM* FactoryDetailEvent = nullptr;
    engine::Text* StatusText = nullptr;
    engine::Text* TimeText = nullptr;  // the time left while the factory operates, else empty
    ::Notification* Notification = nullptr;
    Factory_BM* Factory = nullptr;  // whose queue the time line follows

    void Initialize();
    void Show();
    void Hide();
    void ShowFactoryDetail(Factory_BM* factory);
    // The text, or no label at all when it is empty.
    void SetStatusText(const std::string& text);
    void SetState(int /*state*/) {}
    // The badge in the colour of `grade`, hidden at 0 or less.
    void RefreshNotification(int grade);

    void Update() override;
};
