/*
 * Picks one unread news message and fills the window's elements with it. CheckServerMessages
 * blanks the elements and starts the fetch, OnMessagesReceived chooses the message and requests
 * its pictures, and OnPictureReceived turns an answer into a sprite. Opening the window hangs on
 * the first picture: its answer, or the lack of an address for it, leads to ShowWindowAndMark,
 * which saves the message as seen. Answers come through client_, so Update has to keep running.
 * shownIndex_ and messagePending_ carry the choice from one step to the next.
 */
#include "Scripts/ServerTools/ServerMessage.h"

#include <fstream>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "Scripts/ServerTools/JsonHelper.h"
#include "Scripts/Tools/LoadSaveTools.h"
#include "Scripts/UI/MenuWindow.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/UrlOpener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

// Leaves `out` untouched when the key is absent or holds another type, which is how a record keeps
// its defaults.
void Read(const nlohmann::json& j, const char* key, std::string& out) {
    auto it = j.find(key);
    if (it != j.end() && it->is_string()) out = it->get<std::string>();
}

void Read(const nlohmann::json& j, const char* key, int& out) {
    auto it = j.find(key);
    // The range is tested on the wide value before narrowing: 3000000000 does not fit an int and
    // is ignored, as is 2.0, which the library holds as a float.
    if (it != j.end() && it->is_number_integer() && it->get<long long>() >= INT32_MIN &&
        it->get<long long>() <= INT32_MAX)
        out = it->get<int>();
}

template <class T>
void SetActive(T* element, bool active) {
    if (element) element->gameObject().SetActive(active);
}

// The caller must ensure four bytes from `at`. The step through unsigned char stops bytes from
// 0x80 up being sign-extended; 00 00 01 2C gives 256 + 44 = 300.
std::uint32_t BigEndian32(const std::string& bytes, std::size_t at) {
    return (static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) << 24) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 16) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 8) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 3]));
}

// The size of a PNG from its header; none for anything else or an absurd size.
bool PngSize(const std::string& bytes, int& width, int& height) {
    static const char signature[] = "\x89PNG\r\n\x1a\n";
    // The 24 bytes reach just past the height: signature at 0, chunk length at 8, chunk type at
    // 12, width at 16, height at 20.
    if (bytes.size() < 24 || bytes.compare(0, 8, signature, 8) != 0 || bytes.compare(12, 4, "IHDR") != 0)
        return false;
    const std::uint32_t w = BigEndian32(bytes, 16), h = BigEndian32(bytes, 20);
    if (w == 0 || h == 0 || w > 4096 || h > 4096) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

}  // namespace

ServerMessage::ServerMessageJSON ServerMessage::ServerMessageJSON::FromJson(const nlohmann::json& record) {
    ServerMessageJSON m;
    // A record that is no object keeps Status 0, so OnMessagesReceived passes over it.
    if (!record.is_object()) return m;
    Read(record, "Index", m.Index);
    Read(record, "Status", m.Status);
    Read(record, "TitleText", m.TitleText);
    Read(record, "Text1", m.Text1);
    Read(record, "Text2", m.Text2);
    Read(record, "Text3", m.Text3);
    Read(record, "Image1URL", m.Image1URL);
    Read(record, "Image2URL", m.Image2URL);
    Read(record, "Image3URL", m.Image3URL);
    Read(record, "URL1", m.URL1);
    Read(record, "URLButtonText1", m.URLButtonText1);
    Read(record, "URLButtonImage1", m.URLButtonImage1);
    Read(record, "URL2", m.URL2);
    Read(record, "URLButtonText2", m.URLButtonText2);
    Read(record, "URLButtonImage2", m.URLButtonImage2);
    Read(record, "RewardType", m.RewardType);
    Read(record, "RewardAmount", m.RewardAmount);
    return m;
}

std::string ServerMessage::ShownKey(int index) { return "ServerMessageShown" + std::to_string(index); }

void ServerMessage::CheckServerMessages() {
    if (MessageFileURL.empty()) return;
    SetActive(TitleText, false);
    SetActive(MessageText1, false);
    SetActive(MessageText2, false);
    SetActive(MessageText3, false);
    SetActive(MessageImage1, false);
    SetActive(MessageImage2, false);
    SetActive(MessageImage3, false);
    SetActive(MessageButton1, false);
    SetActive(MessageButtonText1, false);
    SetActive(MessageButton2, false);
    SetActive(MessageButtonText2, false);
    URLonButton1.clear();
    URLonButton2.clear();
    GetFileRequest([this](const engine::HttpResponse& r) { OnMessagesReceived(r); });
}

void ServerMessage::GetFileRequest(engine::HttpClient::Callback callback) {
    client_.Get(MessageFileURL, FileLimits, std::move(callback));
}

void ServerMessage::OnMessagesReceived(const engine::HttpResponse& response) {
    if (!response.Ok() || response.body.empty()) {
        engine::Log::Debug(std::string("Server Message ERR: ") + engine::HttpResponse::ResultName(response.result));
        return;
    }
    const auto messages = JsonHelper::FromJson<ServerMessageJSON>(response.body);
    if (!messages) {
        engine::Log::Debug("Server Message ERR: the news file is not a JSON object with an \"Items\" list");
        return;
    }
    for (const ServerMessageJSON& m : *messages) {
        // Only Status 1 is shown, and a saved value other than 0 under the message's key means it
        // was seen.
        if (m.Status != 1 || LoadSaveTools::LoadInt(ShownKey(m.Index), 0) != 0) continue;
        // Both fields must be set before the pictures are asked for: with no first picture,
        // ShowImage opens the window at once, and ShowWindowAndMark would otherwise find nothing
        // to mark.
        shownIndex_ = m.Index;
        messagePending_ = true;
        ShowText(MessageText1, m.Text1);
        ShowText(MessageText2, m.Text2);
        ShowText(MessageText3, m.Text3);
        // Only the first picture holds the window back; the other two appear whenever they arrive.
        ShowImage(MessageImage1, m.Image1URL, true);
        ShowImage(MessageImage2, m.Image2URL, false);
        ShowImage(MessageImage3, m.Image3URL, false);
        URLonButton1 = ShowButton(MessageButton1, MessageButtonImage1, MessageButtonText1, m.URL1, m.URLButtonImage1,
                                  m.URLButtonText1);
        URLonButton2 = ShowButton(MessageButton2, MessageButtonImage2, MessageButtonText2, m.URL2, m.URLButtonImage2,
                                  m.URLButtonText2);
        // One message per check: further unread ones wait until a later check finds this one
        // marked.
        return;
    }
}

void ServerMessage::ShowWindowAndMark() {
    if (MenuWindow) MenuWindow->Show(0);
    if (!messagePending_) return;
    // Cleared before saving, so showing the window again does not write the mark a second time.
    messagePending_ = false;
    LoadSaveTools::SaveInt(ShownKey(shownIndex_), 1);
    LoadSaveTools::SavePrefs();
}

void ServerMessage::Hide() {
    if (MenuWindow) MenuWindow->Hide();
}

void ServerMessage::OpenURL1() {
    if (!URLonButton1.empty()) engine::UrlOpener::Current().Open(URLonButton1);
}

void ServerMessage::OpenURL2() {
    if (!URLonButton2.empty()) engine::UrlOpener::Current().Open(URLonButton2);
}

void ServerMessage::ShowText(engine::Text* element, const std::string& text) {
    if (!element || text.empty()) return;
    element->gameObject().SetActive(true);
    element->text = text;
}

void ServerMessage::ShowImage(engine::Image* image, const std::string& _imageURL, bool _showWindow) {
    if (image && !_imageURL.empty()) {
        // The window now waits for the answer; OnPictureReceived opens it.
        GetTexture(image, _imageURL, _showWindow);
    } else if (_showWindow) {
        ShowWindowAndMark();
    }
}

std::string ServerMessage::ShowButton(engine::Button* button, engine::Image* image, engine::Text* caption,
                                      const std::string& url, const std::string& imageUrl,
                                      const std::string& captionText) {
    const bool withImage = image && !imageUrl.empty();
    const bool withCaption = caption && !captionText.empty();
    // A button needs an address and something to show on it. The empty result makes OpenURL1 or
    // OpenURL2 do nothing.
    if (!button || url.empty() || (!withImage && !withCaption)) return {};
    if (withImage) GetTexture(image, imageUrl, false);
    if (withCaption) {
        caption->text = captionText;
        caption->gameObject().SetActive(true);
    }
    button->gameObject().SetActive(true);
    return url;
}

void ServerMessage::GetTexture(engine::Image* image, const std::string& _imageURL, bool _showWindow) {
    // The callback keeps the bare `image` pointer, so the element has to live until the answer is
    // handled.
    client_.Get(_imageURL, PictureLimits, [this, image, _showWindow](const engine::HttpResponse& r) {
        OnPictureReceived(image, _showWindow, r);
    });
}

void ServerMessage::OnPictureReceived(engine::Image* image, bool showWindow, const engine::HttpResponse& response) {
    // Leaves without opening the window even for the first picture, so the message stays unread
    // and can be tried again. Other failures go on to the end and open the window without the
    // picture.
    if (response.result == engine::HttpResponse::Result::ConnectionError) {
        engine::Log::Debug(std::string("Server Message ERR: ") + engine::HttpResponse::ResultName(response.result));
        return;
    }
    Texture texture;
    if (response.Ok() && PngSize(response.body, texture.width, texture.height) && !PictureFolder.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(PictureFolder, ec);
        // The counter keeps names apart within this component: message 7 with the third saved
        // picture gives news-7-3.png. It starts again from zero with a new component, and trunc
        // then replaces the older file.
        texture.file = PictureFolder / ("news-" + std::to_string(shownIndex_) + "-" + std::to_string(++pictureCount_) + ".png");
        std::ofstream out(texture.file, std::ios::binary | std::ios::trunc);
        out.write(response.body.data(), static_cast<std::streamsize>(response.body.size()));
        // A folder that could not be made, a failed open and a failed write all show up here; the
        // reset leaves the file path empty, which skips the sprite below.
        if (!out.flush()) texture = {};
    } else {
        engine::Log::Debug("Server Message ERR: a picture is not a PNG that can be shown");
    }
    if (!texture.file.empty()) {
        DownloadedTexture = texture;
        auto sprite = std::make_unique<engine::Sprite>();
        sprite->size = {static_cast<float>(texture.width), static_cast<float>(texture.height)};
        std::error_code ec;
        const std::filesystem::path relative =
            AssetsFolder.empty() ? texture.file : std::filesystem::relative(texture.file, AssetsFolder, ec);
        // If no relative path can be worked out, the sprite gets the file's own path; the generic
        // form uses forward slashes.
        sprite->path = (ec ? texture.file : relative).generic_string();
        image->sprite = sprite.get();
        // The image holds only a bare pointer, so sprites_ keeps the sprite alive. Growth of the
        // vector moves the owners, not the sprites, and the pointer stays good.
        sprites_.push_back(std::move(sprite));
        image->gameObject().SetActive(true);
        image->SetEnabled(true);
    }
    if (showWindow) ShowWindowAndMark();
}
