/*
 * Runs the self-paging promotion panel, a second page strip and the list of other titles, with
 * contents drawn from MoreGames. On each frame a strip adds game time to its clock, moves its x
 * position towards the page that is due, recolours the dots and sets the static _index. The
 * interstitial looks up title, icon, description and link by that index, so picture, words and
 * click refer to the same entry. ScrollViewController writes the same _index, so the two strips
 * are not independent. The list fills its rows once, then turns a clicked object's name back into
 * an entry number.
 */
#include "publisher/dialogs/PromotionPanels.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/engine/Engine.h"
#include "publisher/dialogs/MoreGames.h"
#include "publisher/sdk/PelanSdk.h"

namespace publisher {

engine::Ptr<UISdkInterstitial> UISdkInterstitial::_instance;
int UISdkInterstitial::_index = 0;

namespace {
// The strip's x position selects the page: 892 shows the first picture, 0 the second and -892 the
// third.
constexpr float kPage0 = 892, kPage2 = -892;
const engine::Color kGray{0.5f, 0.5f, 0.5f, 1}, kWhite{1, 1, 1, 1}, kBlack{0, 0, 0, 1};

void paint(const engine::Ptr<engine::Image>& dot, engine::Color c) {
  if (dot) dot->color = c;
}
// The position is remembered even when there is no strip to move; y is set to 0 each time.
void place(const engine::Ptr<engine::RectTransform>& strip, float x, engine::Vec3& remembered) {
  remembered = {x, 0, 0};
  if (strip) strip->anchoredPosition = {x, 0};
}
}  // namespace

void UISdkInterstitial::resetShared() {
  _instance = nullptr;
  _index = 0;
}

void UISdkInterstitial::describe(engine::Fields& f) {
  f.field("content", content);
  f.field("bounceFri", bounceFri);
  f.field("dot1", dot1);
  f.field("dot2", dot2);
  f.field("dot3", dot3);
  f.field("pop_image", pop_image);
  f.field("pop_icon", pop_icon);
  f.field("pop_name", pop_name);
  f.field("pop_des", pop_des);
  f.field("pop_pinglun", pop_pinglun);
}

const engine::OpTable& UISdkInterstitial::operations() const {
  static const engine::OpTable t = engine::OpTable::of<UISdkInterstitial>({
      {"OpenBigURL", &UISdkInterstitial::OpenBigURL},
      {"OpenCurBannerUrl", &UISdkInterstitial::OpenCurBannerUrl},
      {"QuitGame_BtnNo", &UISdkInterstitial::QuitGame_BtnNo},
      {"OnBtnCloseClick", &UISdkInterstitial::OnBtnCloseClick},
      {"QuitGame_BtnYes", &UISdkInterstitial::QuitGame_BtnYes},
      {"QuitGame_BtnMoreGame", &UISdkInterstitial::QuitGame_BtnMoreGame},
      {"OnDownloadClick", &UISdkInterstitial::OnDownloadClick},
  });
  return t;
}

void UISdkInterstitial::OnEnable() {
  time = 0;
  // The counts are drawn before Init, which already shows the first one. They then stay fixed
  // until the panel is next enabled, so a title keeps its count as the pages come round.
  for (auto& p : pinglunNum) p = GetPinglunNum();
  // Filled at once: the frame that shows the panel already has its pictures and words, and
  // paused game time (the settings outside the main menu) cannot hold them back.
  Init();
}

void UISdkInterstitial::OnDisable() {
  // _index is static and outlives the panel, so it is put back to the first page here.
  _index = 0;
  time = 0;
}

std::string reviewCountText(int n) {
  // The part below a thousand keeps its zeros: 1068 must not read as 1,68.
  char buf[32];
  // Smaller numbers keep the same shape: 500 gives "(0,500)".
  std::snprintf(buf, sizeof buf, "(%d,%03d)", n / 1000, n % 1000);
  return buf;
}

std::string UISdkInterstitial::GetPinglunNum() {
  return reviewCountText(engine().random().range(1000, 5000));
}

void UISdkInterstitial::Init() {
  MoreGames* m = MoreGames::Instance();
  // Picture i comes from catalogue entry i, which is what lets _index stand for both the visible
  // page and the entry a click opens. Without a catalogue the pictures are cleared.
  for (size_t i = 0; i < pop_image.size(); ++i)
    if (pop_image[i]) pop_image[i]->sprite = m ? m->GetBannerTexture(static_cast<int>(i)) : nullptr;
  distance = kPage0;
  // Must come before UpdateCurGamePage, which reads _index to choose the words.
  _index = 0;
  place(content, distance, contentVec);
  setDots(0);
  UpdateCurGamePage();
}

// The current page's dot is the gray one among white ones.
void UISdkInterstitial::setDots(int current) {
  paint(dot1, current == 0 ? kGray : kWhite);
  paint(dot2, current == 1 ? kGray : kWhite);
  paint(dot3, current == 2 ? kGray : kWhite);
}

// Pages change on game time: the first shows up to 3 s, the second from 3 to 6, the third from 6
// to 9, then the cycle restarts. At the default bounceFri of 3000 units per second, a slide of 892
// takes about 0.3 s. Dots and _index change as a slide starts, so the words switch before the
// picture has arrived.
void UISdkInterstitial::UpdateScroll() {
  time += engine().deltaTime();
  // The slide runs in real time, so one under way completes while the game is paused.
  const float step = engine().unscaledDeltaTime() * bounceFri;
  if (time > 3 && distance > 0) {
    // The clamp stops the slide exactly at 0. That makes the distance > 0 test false, so the
    // second page rests until the third is due.
    distance = std::max(0.f, distance - step);
    setDots(1);
    _index = 1;
  }
  if (time > 6 && time < 9) {
    distance = std::max(kPage2, distance - step);
    setDots(2);
    _index = 2;
  }
  if (time > 9) {
    // The return to the first page is a jump, not a slide.
    distance = kPage0;
    setDots(0);
    time = 0;
    _index = 0;
  }
  place(content, distance, contentVec);
  UpdateCurGamePage();
}

void UISdkInterstitial::UpdateCurGamePage() {
  MoreGames* m = MoreGames::Instance();
  if (!m) return;
  if (pop_icon) pop_icon->sprite = m->GetBannerIconTexture(_index);
  if (pop_name) pop_name->text = m->GetBannerTitle(_index);
  if (pop_des) pop_des->text = m->GetMoreGameDes(_index);
  // _index has to stay within 0 to 2, as pinglunNum holds three texts.
  if (pop_pinglun) pop_pinglun->text = pinglunNum[static_cast<size_t>(_index)];
}

void UISdkInterstitial::OpenBigURL() {
  if (MoreGames* m = MoreGames::Instance()) m->ClickSpecialUrl(_index);
}

void UISdkInterstitial::QuitGame_BtnNo() { gameObject().setActive(false); }
void UISdkInterstitial::OnBtnCloseClick() { gameObject().setActive(false); }
void UISdkInterstitial::QuitGame_BtnYes() { engine().quit(); }

void UISdkInterstitial::QuitGame_BtnMoreGame() {
  if (PelanSdk* s = PelanSdk::Instance()) s->OpenMoreGame();
}

// One step of a damped spring, where e approximates exp(-x), so the result stays stable on long
// frames. The caller must pass the same velocity variable on each step. From 892 towards 0 at
// rest, with smoothTime 0.3 and dt 0.02, omega is 6.67, x is 0.133 and e is 0.875; the step
// returns about 885 and leaves velocity near -694.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  // Keeps the division below from meeting zero.
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2 / smoothTime;
  float x = omega * dt;
  float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * e;
  float out = target + (change + temp) * e;
  // No overshoot past the target.
  if ((target - current > 0) == (out > target)) {
    out = target;
    // A paused frame has dt 0, hence the test before dividing.
    velocity = dt > 0 ? (out - target) / dt : 0;
  }
  return out;
}

void ScrollViewController::describe(engine::Fields& f) {
  f.field("content", content);
  f.field("bounceFri", bounceFri);
  f.field("dot1", dot1);
  f.field("dot2", dot2);
  f.field("dot3", dot3);
}

void ScrollViewController::setDots(int black) {
  paint(dot1, black == 0 ? kBlack : kWhite);
  paint(dot2, black == 1 ? kBlack : kWhite);
  paint(dot3, black == 2 ? kBlack : kWhite);
}

void ScrollViewController::Start() {
  distance = kPage0;
  UISdkInterstitial::_index = 0;
  place(content, distance, contentVec);
  setDots(0);
}

// The second page is due after 1 s, the third after 5, and the jump back comes after 10. All of it
// runs on game time, so a pause also halts a slide under way.
void ScrollViewController::Update() {
  const float dt = engine().deltaTime();
  time += dt;
  if (time > 1 && distance >= 0) {
    // Here bounceFri is the velocity that smoothDamp carries from frame to frame, not a fixed
    // speed as in UISdkInterstitial. Since smoothDamp does not pass its target, distance stays at
    // or above 0 until the third page's move takes it below, which switches this step off.
    distance = smoothDamp(distance, 0, bounceFri, 0.3f, dt);
    setDots(1);
    UISdkInterstitial::_index = 1;
  }
  if (time > 5 && time < 10) {
    distance = smoothDamp(distance, kPage2, bounceFri, 0.3f, dt);
    setDots(2);
    UISdkInterstitial::_index = 2;
  }
  if (time > 10) {
    distance = kPage0;
    setDots(0);
    time = 0;
    UISdkInterstitial::_index = 0;
  }
  place(content, distance, contentVec);
}

// The prefix is skipped by length and its letters are not compared. With prefix 4, "Icon12" gives
// 12, while "Icon" and "Icon1x" give -1. At most six digits are accepted, so n cannot exceed
// 999999 and cannot overflow.
int entryIndex(const std::string& name, size_t prefix) {
  if (name.size() <= prefix || name.size() - prefix > 6) return -1;
  int n = 0;
  for (size_t i = prefix; i < name.size(); ++i) {
    if (name[i] < '0' || name[i] > '9') return -1;
    n = n * 10 + (name[i] - '0');
  }
  return n;
}

void UISdkMoreGame::describe(engine::Fields& f) { f.field("allIconObj", allIconObj); }

const engine::OpTable& UISdkMoreGame::operations() const {
  static const engine::OpTable t = engine::OpTable::of<UISdkMoreGame>({
      {"ClickIconURL", &UISdkMoreGame::ClickIconURL},
      {"ClickBannerURL", &UISdkMoreGame::ClickBannerURL},
      {"OnBtnCloseClick", &UISdkMoreGame::OnBtnCloseClick},
  });
  return t;
}

void UISdkMoreGame::InitPage() {
  MoreGames* m = MoreGames::Instance();
  for (size_t idx = 0; idx < allIconObj.size(); ++idx) {
    engine::GameObject& row = *allIconObj[idx];
    const int i = static_cast<int>(idx);
    // Rows beyond the catalogue are hidden: with 10 rows and a count of 7, rows 7, 8 and 9 go.
    // Without a catalogue all rows do.
    if (!m || i >= MoreGames::count) {
      row.setActive(false);
      continue;
    }
    if (auto* o = row.findInChildren("Icon"))
      if (auto* img = o->getComponent<engine::Image>()) img->sprite = m->GetNormalIconTexture(i);
    if (auto* o = row.findInChildren("Title"))
      if (auto* l = o->getComponent<engine::Label>()) l->text = m->GetMoreGameTitle(i);
    if (auto* o = row.findInChildren("Des"))
      if (auto* l = o->getComponent<engine::Label>()) l->text = m->GetMoreGameDes(i);
  }
}

void UISdkMoreGame::ClickIconURL(const std::string& objectName) {
  // Four characters precede the number here, six in ClickBannerURL; the objects' names in the
  // scene must keep to those lengths.
  int i = entryIndex(objectName, 4);
  if (MoreGames* m = MoreGames::Instance(); m && i >= 0) m->ClickUrl(i);
}

void UISdkMoreGame::ClickBannerURL(const std::string& objectName) {
  int i = entryIndex(objectName, 6);
  if (MoreGames* m = MoreGames::Instance(); m && i >= 0) m->ClickSpecialUrl(i);
}

void UISdkMoreGame::OnBtnCloseClick() {
  if (MoreGames* m = MoreGames::Instance()) m->CloseMoreGames();
}

}  // namespace publisher
