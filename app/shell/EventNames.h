/*
 * Gives each event a compile-time string_view constant and gathers the fifteen of them in the
 * array All, so code can use one name or walk the whole set. As static constexpr members they are
 * implicitly inline, so the header can be included in many source files. The array's size is
 * written by hand: a new event needs its constant, its entry in All and a higher count. Too many
 * entries fail to compile, but too high a count leaves empty names at the end.
 */
#pragma once

#include <array>
#include <string_view>

namespace Common {

// The event names carried by EventCenter.
struct EventNames {
    static constexpr std::string_view RecordStart = "record_start";
    static constexpr std::string_view RecordPause = "record_pause";
    static constexpr std::string_view RecordPreviewStart = "record_preview_start";
    static constexpr std::string_view RecordPreviewOver = "record_preview_over";
    static constexpr std::string_view RecordOver = "record_over";
    static constexpr std::string_view BackMainScenes = "back_main_scenes";
    static constexpr std::string_view SettingPanelShow = "setting_panel_show";
    static constexpr std::string_view SettingPanelHide = "setting_panel_hide";
    static constexpr std::string_view BodyEffect03P1Show = "body_effect_03_p1_show";
    static constexpr std::string_view BodyEffect03P1Hide = "body_effect_03_p1_hide";
    static constexpr std::string_view FpEffectChangeState = "fp_effect_change_state";
    static constexpr std::string_view FpEffectShowTxtEffect = "fp_effect_show_txt_effect";
    static constexpr std::string_view FpEffectHideTxtEffect = "fp_effect_hide_txt_effect";
    static constexpr std::string_view FpEffectChangeTipsState = "fp_effect_change_tips_state";
    static constexpr std::string_view FpEffectChangeSound = "fp_effect_change_sound";

    // All of them, in their declared order.
    static constexpr std::array<std::string_view, 15> All = {
        RecordStart,        RecordPause,           RecordPreviewStart,    RecordPreviewOver,
        RecordOver,         BackMainScenes,        SettingPanelShow,      SettingPanelHide,
        BodyEffect03P1Show, BodyEffect03P1Hide,    FpEffectChangeState,   FpEffectShowTxtEffect,
        FpEffectHideTxtEffect, FpEffectChangeTipsState, FpEffectChangeSound,
    };
};

}  // namespace Common
