#pragma once

// Where the fight and the menus ask for ads. Each call is made only when an
// ad manager instance exists; the game has none yet, so for now every call
// does nothing.
bool AdsManagerPresent();

// After a win: an interstitial ad.
void AdsRequestInterstitial();
// The game-over screen: load and show the banner, then a random interstitial.
void AdsShowGameOverAds();
// Every change of screen: the banner goes away.
void AdsDestroyBanner();
