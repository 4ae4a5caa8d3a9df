"""The one palette of the game's art: every picture takes its colours from here.

The style is flat cartoon: a dark outline, a base colour, a lighter highlight and a darker shade.
Names follow the game's own colour table where a colour is shared with the code.
"""

OUTLINE = "#2b2a1c"
WHITE = "#ffffff"
CREAM = "#fff8e1"
SHADOW = "#000000"

LEAF = "#86bf0d"  # BRIGHT_GREEN
LEAF_LIGHT = "#b6e34a"
LEAF_DARK = "#4f7f12"
JUNGLE = "#016c50"  # DARK_GREEN
JUNGLE_LIGHT = "#1f9a6e"
JUNGLE_DEEP = "#0b3d33"
MONEY = "#74ff34"

NECTAR = "#ffc701"  # YELLOW_ORANGE
NECTAR_LIGHT = "#ffe680"
NECTAR_DARK = "#d08a00"
WATER = "#2085ef"
WATER_LIGHT = "#8cc8ff"
WATER_DARK = "#1456a8"

WOOD = "#e79031"  # BROWN
WOOD_LIGHT = "#f5b865"
WOOD_DARK = "#8a4f1a"
EARTH = "#353118"  # BROWN_DARK
ROCK = "#7d8a86"
ROCK_LIGHT = "#a9b5b0"
ROCK_DARK = "#4d5855"

RED = "#ff4300"
RED_DARK = "#c12527"
BURGUNDY = "#f25a29"
PURPLE = "#712da4"
PURPLE_LIGHT = "#a76bd6"
BLUE = "#1f91e5"
BLUE_DARK = "#174366"
BLUE_LIGHT = "#7fc4f5"
YELLOW = "#fdfd00"
YELLOW_BRIGHT = "#fefe79"
ORANGE = "#ff9a0a"
GREY = "#97979a"
GREY_DARK = "#4c4c4c"
PINK = "#ff7fae"
PINK_DARK = "#c9406f"

SKY_TOP = "#7fd3f0"
SKY_BOTTOM = "#d8f5e2"
CLOUD = "#ffffff"
CLOUD_SHADE = "#d6ecf5"

# Button families: (base, light, dark).
BUTTON_GREEN = (LEAF, LEAF_LIGHT, LEAF_DARK)
BUTTON_ORANGE = (NECTAR, NECTAR_LIGHT, NECTAR_DARK)
BUTTON_BLUE = (BLUE, BLUE_LIGHT, BLUE_DARK)
BUTTON_RED = (RED, "#ff8a5c", RED_DARK)
BUTTON_PURPLE = (PURPLE, PURPLE_LIGHT, "#4a1b6d")
BUTTON_GREY = (GREY, "#c9c9cc", GREY_DARK)
