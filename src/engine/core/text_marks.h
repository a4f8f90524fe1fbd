#pragma once

// Marks an English text in code for the catalogue template: tools/make_pot.py
// collects every text marked N_ (and every singular and plural pair marked
// NP_); it is looked up where it is drawn or set.
#define N_(text) text
#define NP_(singular, plural) singular, plural
// Marks a name the game shows in capitals (a key's, a pad button's, what a
// window key does): the template holds it upper-cased ("Space" as "SPACE").
#define NK_(name) name
