"""The might mini-game's content: its controllers, the level select and one match scene per level."""
