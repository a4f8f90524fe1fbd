#pragma once

// The combo tokens, one per punch and per block start. The two fighters and
// gun mode declare them through this one place.
struct ComboTokens {
    static constexpr const char* _ll = "LL";
    static constexpr const char* _lr = "LR";
    static constexpr const char* _hl = "HL";
    static constexpr const char* _hr = "HR";
    static constexpr const char* _bl = "BL";
};
