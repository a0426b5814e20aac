#pragma once
// The news window: fetches the news file from the game's web host once at start and shows
// the first message to be shown that the player has not seen, with up to three texts, three
// pictures fetched from their own addresses and two link buttons. A message counts as seen
// ("ServerMessageShown{Index}" = 1) only once its window has really opened, so a picture
// that never arrives does not lose the message.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Component.h"
#include "engine/platform/HttpClient.h"
#include "engine/render/Sprite.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine
class MenuWindow;

class ServerMessage : public engine::Component {
public:
    struct ServerMessageJSON {
        int Index = 0;
        int Status = 0;
        std::string TitleText;
        std::string Text1, Text2, Text3;
        std::string Image1URL, Image2URL, Image3URL;
        std::string URL1, URLButtonText1, URLButtonImage1;
        std::string URL2, URLButtonText2, URLButtonImage2;
        std::string RewardType;
        int RewardAmount = 0;

        // Members of the wrong type keep their defaults.
        static ServerMessageJSON FromJson(const nlohmann::json& record);
    };

    // A received picture: its bytes as a file the sprite draws from, and its size.
    struct Texture {
        std::filesystem::path file;
        int width = 0;
        int height = 0;
    };

    std::string MessageFileURL;
    ::MenuWindow* MenuWindow = nullptr;
    engine::Text* TitleText = nullptr;
    engine::Text* MessageText1 = nullptr;
    engine::Text* MessageText2 = nullptr;
    engine::Text* MessageText3 = nullptr;
    engine::Image* MessageImage1 = nullptr;
    engine::Image* MessageImage2 = nullptr;
    engine::Image* MessageImage3 = nullptr;
    engine::Button* MessageButton1 = nullptr;
    engine::Image* MessageButtonImage1 = nullptr;
    engine::Text* MessageButtonText1 = nullptr;
    engine::Button* MessageButton2 = nullptr;
    engine::Text* MessageButtonText2 = nullptr;
    engine::Image* MessageButtonImage2 = nullptr;
    Texture DownloadedTexture;
    std::string URLonButton1;
    std::string URLonButton2;

    engine::HttpLimits FileLimits;
    engine::HttpLimits PictureLimits;
    // Where received pictures are kept (made when needed), and the assets folder sprite
    // paths are relative to.
    std::filesystem::path PictureFolder;
    std::filesystem::path AssetsFolder;

    void CheckServerMessages();
    // GETs the news file; the callback gets the finished request on a later frame, after
    // which the request is gone.
    void GetFileRequest(engine::HttpClient::Callback callback);
    void OnMessagesReceived(const engine::HttpResponse& response);
    void Hide();
    void OpenURL1();
    void OpenURL2();

    void ShowText(engine::Text* element, const std::string& text);
    void ShowImage(engine::Image* image, const std::string& _imageURL, bool _showWindow);
    std::string ShowButton(engine::Button* button, engine::Image* image, engine::Text* text, const std::string& _URL,
                           const std::string& _imageURL, const std::string& _buttonText);
    void GetTexture(engine::Image* image, const std::string& _imageURL, bool _showWindow);

    static std::string ShownKey(int index);

    void Update() override { client_.Poll(); }

private:
    // Opens the window and marks the message on show as seen (once).
    void ShowWindowAndMark();
    void OnPictureReceived(engine::Image* image, bool showWindow, const engine::HttpResponse& response);

    engine::HttpClient client_;
    int shownIndex_ = 0;
    bool messagePending_ = false;
    int pictureCount_ = 0;
    std::vector<std::unique_ptr<engine::Sprite>> sprites_;
};
