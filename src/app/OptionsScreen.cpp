// The options screen's pages, rows and what each press does to them.
#include "app/OptionsScreen.h"

#include <GLFW/glfw3.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace plinkastrovenor::app {

namespace {

using input::Action;

// Volumes move in steps of a tenth; keys per action are kept to a few.
constexpr float kVolumeStep = 0.1f;
// takeKey drops the first key of a list that grows past this, and view shows up to this many for
// an action.
constexpr std::size_t kMostKeysPerAction = 4;
// Render scales offered; 0 stands for auto.
constexpr float kRenderScales[] = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f};

// Rounds instead of cutting off, so a float a hair below a whole percent does not show as one
// percent less.
std::string percentText(float level) { return std::to_string(static_cast<int>(std::lround(level * 100.0f))) + "%"; }

const char* onOff(bool on) { return on ? "ON" : "OFF"; }

// "steer-up" -> "STEER UP".
std::string actionTitle(Action action) {
  std::string title = input::actionName(action);
  std::replace(title.begin(), title.end(), '-', ' ');
  // The step through unsigned char is needed because std::toupper is undefined for negative values
  // other than EOF, and char may be signed.
  std::transform(title.begin(), title.end(), title.begin(),
                 [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); });
  return title;
}

// The next of `count` choices from `current` in `direction`, round.
std::size_t nextChoice(std::size_t current, std::size_t count, int direction) {
  // C++ gives a negative remainder for a negative number, hence the second addition of n: from 0
  // of 5 choices, direction -1 gives -1, then 4, the last choice. The count must not be 0.
  const auto n = static_cast<long>(count);
  return static_cast<std::size_t>(((static_cast<long>(current) + direction) % n + n) % n);
}

}  // namespace

// One line of a page. Its kind decides both what change does with it and which value view shows
// beside it.
struct OptionsScreen::Row {
  enum class Kind {
    kOpenPage,
    kBack,
    kFullscreen,
    kWindowSize,
    kRenderScale,
    kMasterVolume,
    kMusicVolume,
    kEffectsVolume,
    kMute,
    kHitFlash,
    kGraceSignal,
    kMotionBlur,
    kBloom,
    kKey,
    kDefaultKeys,
  };
  Kind kind;
  std::string name;
  Page page = Page::kPages;        // for kOpenPage
  Action action = Action::kFire;   // for kKey
};

// Each of the effects may be left empty: it is tested before it is called, and the setting changes
// all the same.
OptionsScreen::OptionsScreen(Settings& settings, Effects effects)
    : settings_(settings), effects_(std::move(effects)) {}

const std::vector<std::pair<int32_t, int32_t>>& OptionsScreen::windowSizes() {
  // Sorted by area, smallest first. The search in change relies on this when it takes the first
  // size at least as large as the current one.
  static const std::vector<std::pair<int32_t, int32_t>> sizes = {
      {640, 480}, {800, 600}, {1024, 768}, {1280, 720}, {1280, 1024}, {1600, 900}, {1920, 1080}};
  return sizes;
}

// Every opening starts afresh on the list of pages, whatever page, notice or wait for a key was
// left from the last time. In waitingFor_, -1 means that no action waits, since 0 can be an
// action.
void OptionsScreen::open() {
  open_ = true;
  page_ = Page::kPages;
  selected_ = 0;
  waitingFor_ = -1;
  notice_.clear();
}

// The rows are built anew from page_ at each call, so selected_ is an index that only has a
// meaning together with the current page. Whoever changes page_ must set selected_ to match.
std::vector<OptionsScreen::Row> OptionsScreen::rows() const {
  using Kind = Row::Kind;
  switch (page_) {
    case Page::kPages:
      return {{Kind::kOpenPage, "DISPLAY", Page::kDisplay},
              {Kind::kOpenPage, "SOUND", Page::kSound},
              {Kind::kOpenPage, "COMFORT", Page::kComfort},
              {Kind::kOpenPage, "CONTROLS", Page::kControls},
              {Kind::kBack, "BACK"}};
    case Page::kDisplay:
      return {{Kind::kFullscreen, "SHOW IN"},
              {Kind::kWindowSize, "WINDOW SIZE"},
              {Kind::kRenderScale, "RENDER SCALE"},
              {Kind::kBack, "BACK"}};
    case Page::kSound:
      return {{Kind::kMasterVolume, "VOLUME"},
              {Kind::kMusicVolume, "MUSIC"},
              {Kind::kEffectsVolume, "EFFECTS"},
              {Kind::kMute, "MUTE"},
              {Kind::kBack, "BACK"}};
    case Page::kComfort:
      return {{Kind::kHitFlash, "HIT FLASH"},
              {Kind::kGraceSignal, "GRACE SIGNAL"},
              {Kind::kMotionBlur, "MOTION BLUR"},
              {Kind::kBloom, "BLOOM"},
              {Kind::kBack, "BACK"}};
    case Page::kControls: {
      std::vector<Row> keys;
      // Relies on the actions being numbered from 0 without gaps up to kActionCount. The page
      // given to each row is only a filler in front of the action.
      for (std::size_t a = 0; a < input::kActionCount; ++a) {
        const auto action = static_cast<Action>(a);
        keys.push_back({Kind::kKey, actionTitle(action), Page::kPages, action});
      }
      keys.push_back({Kind::kDefaultKeys, "DEFAULT KEYS"});
      keys.push_back({Kind::kBack, "BACK"});
      return keys;
    }
  }
  return {};
}

void OptionsScreen::press(Action action) {
  // While an action waits for its key, presses are ignored here and the key goes to takeKey.
  // Otherwise one key could be bound and move the selection as well.
  if (!open_ || waitsForKey()) {
    return;
  }
  // A notice lasts until the next press. It goes before the action runs, because change may set a
  // new one.
  notice_.clear();
  const std::vector<Row> shown = rows();
  switch (action) {
    case Action::kMenuUp:
      selected_ = nextChoice(selected_, shown.size(), -1);
      break;
    case Action::kMenuDown:
      selected_ = nextChoice(selected_, shown.size(), 1);
      break;
    case Action::kMenuLeft:
      change(-1, false);
      break;
    case Action::kMenuRight:
      change(1, false);
      break;
    case Action::kMenuChoose:
      // Choose acts like Right, except that a volume goes on from full to silent instead of
      // stopping.
      change(1, true);
      break;
    case Action::kBack:
      leavePage();
      break;
    default:
      break;
  }
}

// Back on the list of pages closes the screen; on any other page it returns to that list.
void OptionsScreen::leavePage() {
  if (page_ == Page::kPages) {
    open_ = false;
    return;
  }
  // Back on the list, at the page just left.
  const Page left = page_;
  // page_ has to change before rows is called, which then lists the pages. Leaving SOUND finds its
  // entry at index 1 and selects it.
  page_ = Page::kPages;
  const std::vector<Row> pages = rows();
  for (std::size_t k = 0; k < pages.size(); ++k) {
    if (pages[k].kind == Row::Kind::kOpenPage && pages[k].page == left) {
      selected_ = k;
    }
  }
}

// The direction is -1 or 1; round matters only to the volumes. Each case changes the setting
// first, then hands its line to keep, then calls the effect. The lines are made from the settings,
// so making one before the change would keep the old value.
void OptionsScreen::change(int direction, bool round) {
  using Kind = Row::Kind;
  const std::vector<Row> shown = rows();
  if (selected_ >= shown.size()) {
    return;
  }
  // Refers into the local list, so it stays valid when a case below changes page_.
  const Row& row = shown[selected_];
  WindowSettings& window = settings_.window;
  audio::VolumeLevels& volume = settings_.volume;
  core::Comfort& comfort = settings_.comfort;
  auto volumeStep = [&](float& level, const char* name) {
    // Left and Right stop at the ends; Enter goes round.
    float next = level + kVolumeStep * static_cast<float>(direction);
    // Rounding to tenths stops small float errors from adding up over many presses, and brings a
    // level from elsewhere onto the grid: 0.72 goes up to 0.82 and becomes 0.8.
    next = std::round(next * 10.0f) / 10.0f;
    // With round set, 1.0 steps to 1.1 and falls to 0, while 0.9 steps to 1.0 and stays there. The
    // small margin keeps a float error at 1.0 from counting as past the end. Without it the clamp
    // holds the level between 0 and 1.
    level = round && next > 1.0f + 1e-4f ? 0.0f : std::clamp(next, 0.0f, 1.0f);
    keep({volumeLine(name, level)});
    if (effects_.volumeChanged) {
      effects_.volumeChanged();
    }
  };
  auto comfortChanged = [&](SettingLine line) {
    keep({std::move(line)});
    if (effects_.comfortChanged) {
      effects_.comfortChanged();
    }
  };
  switch (row.kind) {
    case Kind::kOpenPage:
      // Left does nothing on a row that opens a page or goes back.
      if (direction > 0) {
        page_ = row.page;
        selected_ = 0;
      }
      break;
    case Kind::kBack:
      if (direction > 0) {
        leavePage();
      }
      break;
    case Kind::kFullscreen:
      // There are two choices only, so Left and Right do the same.
      window.fullscreen = !window.fullscreen;
      keep({fullscreenLine(settings_)});
      if (effects_.windowChanged) {
        effects_.windowChanged();
      }
      break;
    case Kind::kWindowSize: {
      const auto& sizes = windowSizes();
      // A size of the player's own goes to the nearest offered one above.
      std::size_t at = sizes.size() - 1;
      for (std::size_t k = 0; k < sizes.size(); ++k) {
        // Sizes are compared by area. For 1000x700, which is 700000 pixels, the first one large
        // enough is 1024x768. A size larger than all of them keeps the last entry set above.
        if (sizes[k].first * sizes[k].second >= window.width * window.height) {
          at = k;
          break;
        }
      }
      const bool offered = sizes[at].first == window.width && sizes[at].second == window.height;
      // A size that is not offered already lies below the entry found, so Right takes that entry
      // itself and Left the one before: 1000x700 goes to 1024x768 or to 800x600. An offered size
      // moves one entry either way and wraps at the ends.
      const std::size_t next = offered || direction < 0 ? nextChoice(at, sizes.size(), direction) : at;
      window.width = sizes[next].first;
      window.height = sizes[next].second;
      // The file's size alone would mean a window: the choice of the two
      // goes with it.
      keep({windowLine(settings_), fullscreenLine(settings_)});
      if (effects_.windowChanged) {
        effects_.windowChanged();
      }
      break;
    }
    case Kind::kRenderScale: {
      const std::size_t count = std::size(kRenderScales);
      std::size_t at = 0;
      if (!window.automaticRenderScale) {
        for (std::size_t k = 1; k < count; ++k) {
          // Finds the offered scale nearest to the current one. Entry 0 stands for auto and must
          // not compete as a scale of zero, so the first real scale is taken unseen. For 0.6 this
          // ends at 0.5, from where Right gives 0.75 and Left 0.25.
          if (std::fabs(kRenderScales[k] - window.renderScale) < std::fabs(kRenderScales[at] - window.renderScale) ||
              at == 0) {
            at = k;
          }
        }
      }
      const std::size_t next = nextChoice(at, count, direction);
      window.automaticRenderScale = next == 0;
      // On auto the last factor stays in the settings, and the flag alone tells that it is
      // automatic.
      if (next != 0) {
        window.renderScale = kRenderScales[next];
      }
      keep({renderScaleLine(settings_)});
      if (effects_.renderScaleChanged) {
        effects_.renderScaleChanged();
      }
      break;
    }
    case Kind::kMasterVolume:
      volumeStep(volume.master, "volume");
      break;
    case Kind::kMusicVolume:
      volumeStep(volume.music, "music-volume");
      break;
    case Kind::kEffectsVolume:
      volumeStep(volume.effects, "effects-volume");
      break;
    case Kind::kMute:
      volume.muted = !volume.muted;
      keep({muteLine(settings_)});
      if (effects_.volumeChanged) {
        effects_.volumeChanged();
      }
      break;
    case Kind::kHitFlash:
      comfort.hitFlash =
          static_cast<core::HitFlash>(nextChoice(static_cast<std::size_t>(comfort.hitFlash), 3, direction));
      comfortChanged(hitFlashLine(settings_));
      break;
    case Kind::kGraceSignal:
      comfort.graceSignal = comfort.graceSignal == core::GraceSignal::kBlink ? core::GraceSignal::kOutline
                                                                             : core::GraceSignal::kBlink;
      comfortChanged(graceSignalLine(settings_));
      break;
    case Kind::kMotionBlur:
      comfort.motionBlur = !comfort.motionBlur;
      comfortChanged(motionBlurLine(settings_));
      break;
    case Kind::kBloom:
      comfort.bloom = !comfort.bloom;
      comfortChanged(bloomLine(settings_));
      break;
    case Kind::kKey: {
      // Nothing is bound yet: the row only starts to wait, and takeKey finishes the job with the
      // next key. The notice was cleared by press, so the prompt for the key can show.
      if (direction > 0) {
        waitingFor_ = static_cast<int>(row.action);
        break;
      }
      // Left clears the action's keys, unless nothing could go back then.
      input::KeyBindings cleared = settings_.keys;
      // Tried on a copy, so a refusal leaves the player's keys as they were.
      cleared.bind(row.action, {});
      if (!cleared.leavesAKeyToGoBack()) {
        notice_ = "A KEY MUST STAY TO GO BACK WITH";
        break;
      }
      settings_.keys = cleared;
      keep({keyLine(settings_, row.action)});
      break;
    }
    case Kind::kDefaultKeys: {
      if (direction < 0) {
        break;
      }
      // The keys are replaced before the lines are made from them. All the lines then go to keep
      // in one call.
      settings_.keys = input::KeyBindings();
      std::vector<SettingLine> lines;
      for (std::size_t a = 0; a < input::kActionCount; ++a) {
        lines.push_back(keyLine(settings_, static_cast<Action>(a)));
      }
      keep(std::move(lines));
      notice_ = "EVERY ACTION HAS ITS OWN KEYS AGAIN";
      break;
    }
  }
}

// Returns true when the key was used up here, even if it bound nothing, and false when no action
// was waiting for one.
bool OptionsScreen::takeKey(int glfwKey) {
  if (!open_ || !waitsForKey()) {
    return false;
  }
  const auto action = static_cast<Action>(waitingFor_);
  // The wait ends before any of the checks, so each way out below leaves the screen ready for
  // presses again.
  waitingFor_ = -1;
  // Escape gives up the binding, so it cannot be bound to an action from this screen.
  if (glfwKey == GLFW_KEY_ESCAPE) {
    notice_ = "NO KEY BOUND";
    return true;
  }
  std::vector<int> keys = settings_.keys.keys(action);
  // A key the action already has changes nothing and is not added twice.
  if (std::find(keys.begin(), keys.end(), glfwKey) != keys.end()) {
    return true;
  }
  keys.push_back(glfwKey);
  if (keys.size() > kMostKeysPerAction) {
    // The first key in the list makes room: with A, B, C and D bound, adding E leaves B, C, D and
    // E.
    keys.erase(keys.begin());
  }
  input::KeyBindings bound = settings_.keys;
  bound.bind(action, keys);
  // Checked after the new list is bound, because the key dropped above may have been the last one
  // to go back with.
  if (!bound.leavesAKeyToGoBack()) {
    notice_ = "A KEY MUST STAY TO GO BACK WITH";
    return true;
  }
  settings_.keys = bound;
  keep({keyLine(settings_, action)});
  return true;
}

// Passes on the lines of the settings just changed. Without a callback the change still holds in
// settings_.
void OptionsScreen::keep(std::vector<SettingLine> lines) {
  if (effects_.keep) {
    effects_.keep(lines);
  }
}

// Builds the page from the settings at each call and changes nothing itself. Its rows come from
// the same list that press and change use, so selected_ points at the same row in all of them.
ui::OptionsPage OptionsScreen::view(const input::LayoutKeyName& layout) const {
  using Kind = Row::Kind;
  // Picked by the number of the page, so the titles must stand in the order of the Page values.
  static const char* const kTitles[] = {"OPTIONS", "DISPLAY", "SOUND", "COMFORT", "CONTROLS"};
  static const char* const kFlashes[] = {"FULL", "SOFT", "OFF"};
  ui::OptionsPage page;
  page.title = kTitles[static_cast<int>(page_)];
  page.selected = selected_;
  const WindowSettings& window = settings_.window;
  const audio::VolumeLevels& volume = settings_.volume;
  const core::Comfort& comfort = settings_.comfort;
  for (const Row& row : rows()) {
    std::string value;
    switch (row.kind) {
      case Kind::kOpenPage:
      case Kind::kBack:
      case Kind::kDefaultKeys:
        break;
      case Kind::kFullscreen:
        value = window.fullscreen ? "FULLSCREEN" : "A WINDOW";
        break;
      case Kind::kWindowSize:
        value = std::to_string(window.width) + "x" + std::to_string(window.height);
        break;
      case Kind::kRenderScale:
        value = window.automaticRenderScale ? "AUTO" : percentText(window.renderScale);
        break;
      case Kind::kMasterVolume:
        value = percentText(volume.master);
        break;
      case Kind::kMusicVolume:
        value = percentText(volume.music);
        break;
      case Kind::kEffectsVolume:
        value = percentText(volume.effects);
        break;
      case Kind::kMute:
        value = onOff(volume.muted);
        break;
      case Kind::kHitFlash:
        value = kFlashes[static_cast<int>(comfort.hitFlash)];
        break;
      case Kind::kGraceSignal:
        value = comfort.graceSignal == core::GraceSignal::kBlink ? "BLINK" : "OUTLINE";
        break;
      case Kind::kMotionBlur:
        value = onOff(comfort.motionBlur);
        break;
      case Kind::kBloom:
        value = onOff(comfort.bloom);
        break;
      case Kind::kKey:
        // Only the row of the waiting action shows the prompt; the others show their keys.
        value = waitingFor_ == static_cast<int>(row.action)
                    ? "PRESS A KEY"
                    : input::shownKeys(settings_.keys, row.action, kMostKeysPerAction, layout);
        break;
    }
    page.rows.push_back({row.name, value});
  }
  // The help line names a single key for each action, to stay short, and takes it from the current
  // bindings, so it follows what the player has bound.
  auto keysOf = [&](Action action) { return input::shownKeys(settings_.keys, action, 1, layout); };
  // The line at the bottom has one text at a time. A notice comes first, then the prompt for a
  // key, then the help for the page.
  if (!notice_.empty()) {
    page.keysLine = notice_;
  } else if (waitsForKey()) {
    page.keysLine = "PRESS THE KEY FOR " + actionTitle(static_cast<Action>(waitingFor_)) + "    ESCAPE: NONE";
  } else if (page_ == Page::kControls) {
    page.keysLine = keysOf(Action::kMenuChoose) + ": ADD A KEY    " + keysOf(Action::kMenuLeft) + ": CLEAR    " +
                    keysOf(Action::kBack) + ": BACK";
  } else {
    page.keysLine = keysOf(Action::kMenuUp) + " " + keysOf(Action::kMenuDown) + ": CHOOSE    " +
                    keysOf(Action::kMenuLeft) + " " + keysOf(Action::kMenuRight) + ": CHANGE    " +
                    keysOf(Action::kMenuChoose) + ": " + (page_ == Page::kPages ? "OPEN" : "SWITCH") + "    " +
                    keysOf(Action::kBack) + ": BACK";
  }
  return page;
}

}  // namespace plinkastrovenor::app
