"""Every picture of the game, by sheet: frame name, size in design units and how to draw it.

The sheets are those the loading stages read. Sizes are in design units (the screen is 200 by
320); the packer draws them 7.2 pixels a unit for HDR, half that for HD and a quarter for SD.
"""

import glyphs
import insects
import creatures
import scenery
import ui
from insects import KINDS, whole
from palette import *  # noqa: F401,F403
from shapes import circle, group, rect

# Sheets drawn once for every resolution class, kept in "Textures/" itself.
SHARED_SHEETS = ("icons-0", "icons-1", "lampMask")

SHEET_ORDER = ("ui_new-0", "ui_new-1", "ui_new-2", "pure_effect", "buffs", "cloud", "white_insects",
               "lampMask", "blackout_new", "jungle_fiveth", "map", "map-0", "map-1", "map-2", "comix",
               "backgrounds-0", "icons-0", "icons-1")

# The loaded sheets that carry the pieces the animations move: the plant's parts, the insects' parts
# (beside their silhouettes) and the effects' pieces. The sheets decode in parallel at loading, so
# the big frames are spread for no sheet to take much longer than the others.
PLANT_SHEET = "ui_new-2"
INSECT_SHEET = "white_insects"
EFFECT_SHEET = "pure_effect"

SCREEN = (200, 320)


class Picture:
    def __init__(self, name, width, height, draw):
        self.name = name
        self.width = width
        self.height = height
        self.draw = draw


def _insect_picture(kind, mode):
    def draw(w, h):
        body = group(whole(KINDS[kind]), translate=(w / 2, h / 2), scale=min(w, h) / 25, flip=True)
        if mode == "white":
            return f'<g filter="url(#to_white)">{body}</g>'
        if mode == "hold":
            return f'<g filter="url(#to_hold)">{body}</g>'
        return body
    return draw


# The collection's icons keep a clear margin: its rows stand 0.9 of a frame's height apart, and the
# grade under the arrow and the bonus count need the frame's full height to stay apart.
ICON_MARGIN = 3


def _icon_picture(kind, hold, safe=False, crowd=False):
    """A collection icon; the safe wasp wears a green badge, the shop's wasp comes as a swarm."""
    def draw(frame_w, frame_h):
        w, h = frame_w - 2 * ICON_MARGIN, frame_h - 2 * ICON_MARGIN
        return group(tile(w, h), translate=(ICON_MARGIN, ICON_MARGIN))

    def tile(w, h):
        ring = GREY if hold else LEAF
        body = rect(0.8, 0.8, w - 1.6, h - 1.6, w * 0.2, CREAM if not hold else "#b9b9b9")
        body += rect(2.5, 2.5, w - 5, h - 5, w * 0.16, None, ring, 1.2)
        if crowd:
            places = ((w * 0.36, h * 0.38, 0.62), (w * 0.66, h * 0.42, 0.55), (w * 0.5, h * 0.64, 0.7))
            insect = "".join(group(whole(KINDS[kind]), translate=(x, y), scale=(w - 8) / 24 * size)
                             for x, y, size in places)
        else:
            insect = group(whole(KINDS[kind]), translate=(w / 2, h / 2), scale=(w - 8) / 24)
        if safe:
            badge = circle(0, 0, w * 0.14, LEAF, OUTLINE) + glyphs.check(w * 0.2)
            insect += group(badge, translate=(w * 0.74, h * 0.74))
        return body + (f'<g filter="url(#to_hold)">{insect}</g>' if hold else insect)
    return draw


INSECT_NAMES = tuple(KINDS)


def _sheets():
    g, o, b, r, p, gr = (BUTTON_GREEN, BUTTON_ORANGE, BUTTON_BLUE, BUTTON_RED, BUTTON_PURPLE,
                         BUTTON_GREY)
    rb = ui.round_button
    sheets = {name: [] for name in SHEET_ORDER}

    def add(sheet, name, w, h, draw):
        sheets[sheet].append(Picture(name, w, h, draw))

    # Buttons.
    for name, family, glyph, size in (
            ("button_achievements.png", o, glyphs.cup, 26),
            ("button_resume.png", g, glyphs.play, 30), ("button_collection.png", b, glyphs.book, 26),
            ("button_exit.png", r, glyphs.back_arrow, 22), ("button_information.png", b, glyphs.info, 18),
            ("button_play.png", g, glyphs.play, 44), ("button_play_small.png", g, glyphs.play, 26),
            ("button_restart.png", o, glyphs.restart, 30), ("button_sale.png", r, glyphs.tag, 26),
            ("button_settings.png", gr, glyphs.gear, 26), ("button_stop.png", o, glyphs.pause, 20),
            ("pause_on.png", g, glyphs.play, 20), ("button_twitter.png", b, glyphs.bird, 26),
            ("button_facebook.png", b, lambda s: glyphs.letter(s, "f"), 26)):
        # Buttons are shown at 0.168 x the resolution factor, a fifth larger than screen sprites.
        add("ui_new-0", name, size * 0.83, size * 0.83, rb(family, glyph))
    # The ad button is a short pill: its charges label stands a quarter of its height above it,
    # and bobs by a tenth of it, under the screen's top edge (a 10:16 window).
    add("ui_new-0", "button_ads.png", 26 * 0.83, 10, ui.pill_button(p, glyphs.film))
    # The pop-ups' confirm button carries the word "Yes" (size 21) raised 5 units above its middle.
    add("ui_new-0", "button_yes.png", 60, 32, ui.pill_button(g))
    add("ui_new-0", "switcher_on.png", 28, 14, ui.switcher(True))
    add("ui_new-0", "switcher_off.png", 28, 14, ui.switcher(False))
    add("ui_new-0", "arrow.png", 12, 12, ui.round_button(o, glyphs.play))
    # The settings show the flags at 0.05 x the resolution factor (0.36 of the screen scale): about
    # 22 by 14 units.
    add("ui_new-0", "en.png", 60, 40, ui.flag("en"))
    add("ui_new-0", "ru.png", 60, 40, ui.flag("ru"))
    add("ui_new-0", "editbox.png", 120, 18, ui.editbox)
    add("ui_new-0", "loading_sprite.png", 20, 20, ui.loading_sprite)

    # Counters, currencies, stars, indicators.
    add("ui_new-1", "nectar_drop.png", 8, 10, ui.drop_picture(NECTAR, NECTAR_LIGHT, NECTAR_DARK))
    add("ui_new-1", "large_nectar_drop.png", 13, 16, ui.drop_picture(NECTAR, NECTAR_LIGHT, NECTAR_DARK))
    add("ui_new-1", "nectar.png", 24, 24, ui.nectar_bank)
    add("ui_new-1", "health.png", 12, 12, ui.health)
    # The satiety scale draws these at 0.168 x the resolution factor, stretched 0.75 wide (about
    # 98 units), in one row with its two labels (size 15, up to "-165" and "165") and "lvlUP.png"
    # (24 units) that must fit the screen's 200 units; the frozen look swaps in pictures of the
    # same sizes.
    add("ui_new-1", "bar_back.png", 108, 10, ui.bar_back)
    add("ui_new-1", "bar.png", 105, 7, ui.bar_fill(LEAF, LEAF_LIGHT))
    # The home screen shows the logo at 0.168 x the resolution factor: about 170 units wide.
    add("ui_new-1", "logo.png", 140, 56, ui.logo)
    add("ui_new-1", "lvlUP.png", 20, 12, ui.level_up)
    add("ui_new-1", "dollars.png", 12, 12, ui.dollars)
    add("ui_new-1", "leafLeft.png", 14, 19, ui.side_leaf(False))
    add("ui_new-1", "leafRight.png", 14, 19, ui.side_leaf(True))
    add("ui_new-1", "water_drop.png", 10, 13, ui.drop_picture(WATER, WATER_LIGHT, WATER_DARK))
    add("ui_new-1", "water_drop_up.png", 10, 13, ui.drop_picture(WATER, WATER_LIGHT, WATER_DARK, True))
    # The water offers carry a label (size 15) at their upper left and the price at their lower
    # right corner.
    add("ui_new-1", "water_big_drops.png", 44, 44, ui.big_drops)
    add("ui_new-1", "water_can.png", 46, 40, ui.water_can)
    for color, name in ((NECTAR, "on"), (GREY, "off"), (WHITE, "white"), (BLUE, "blue"),
                        ("#b3b3b3", "grey"), (LEAF, "green"), (RED, "red")):
        base_light = {"on": NECTAR_LIGHT, "off": "#d0d0d0", "white": WHITE, "blue": BLUE_LIGHT,
                      "grey": "#dddddd", "green": LEAF_LIGHT, "red": "#ff8a5c"}[name]
        base_dark = {"on": NECTAR_DARK, "off": GREY_DARK, "white": "#d8d8d8", "blue": BLUE_DARK,
                     "grey": GREY_DARK, "green": LEAF_DARK, "red": RED_DARK}[name]
        # The achievement card's goal rows and the tile's level row use the blue, green and grey
        # stars beside 9-unit texts, as large as "star_little.png".
        size = 8 if name in ("blue", "green", "grey") else 20
        add("ui_new-1", f"star_{name}.png", size, size, ui.star_picture(color, base_light, base_dark))
    add("ui_new-1", "star_little.png", 8, 8, ui.star_picture(NECTAR, NECTAR_LIGHT, NECTAR_DARK))
    # The pop-up panels are big: they share the blackout's sheet, which is otherwise nearly empty.
    add("blackout_new", "window.png", 170, 200, ui.window_panel(CREAM, WHITE, WOOD_LIGHT))
    add("blackout_new", "popup_blue.png", 170, 120, ui.window_panel(BLUE_LIGHT, WHITE, BLUE, BLUE_DARK))
    add("blackout_new", "popup_big2.png", 184, 250, ui.window_panel(CREAM, WHITE, WOOD_LIGHT, LEAF_DARK))
    add("ui_new-1", "popup_blue_line.png", 150, 3, ui.line_picture(BLUE_DARK))
    add("ui_new-1", "icon_callories.png", 10, 10, ui.calories_icon)
    # The pause and level start screens show these at 0.55 of the screen scale, with a word (size
    # 4.5) on the switch and the insects' level (size 9) on the badge.
    add("ui_new-1", "insect_lvl_icon.png", 36, 40, ui.insect_level_icon)
    add("ui_new-1", "bonuses_on.png", 30, 24, ui.toggles(True))
    add("ui_new-1", "bonuses_off.png", 30, 24, ui.toggles(False))
    add("ui_new-1", "achiv_on.png", 8, 8, ui.dot(LEAF))
    add("ui_new-1", "achiv_off.png", 8, 8, ui.dot(GREY))
    # The achievement tile holds four rows of text, from its level row at 0.22 of its height above
    # the middle to its progress at 0.26 below, in a column 60 units wide. As a goal card it holds
    # the reward 10 units over its bottom, clear of the level row 6 units under the middle; the
    # tiles' rows stand 74.4 units apart.
    add("ui_new-1", "achievement.png", 56, 72, ui.achievement("on"))
    add("ui_new-1", "achievement_grey.png", 56, 72, ui.achievement("grey"))
    add("ui_new-1", "achievement_next_level.png", 34, 34, ui.achievement("next"))
    add("ui_new-1", "achievement_next_level_grey.png", 34, 34, ui.achievement("next_grey"))
    add("blackout_new", "achievement_popup_white.png", 170, 40,
        ui.window_panel(WHITE, WHITE, GREY, NECTAR))
    add("ui_new-1", "achievement_bee.png", 26, 26, ui.achievement_bee)
    # The achievement card's goal rows stand 13 units apart.
    add("ui_new-1", "achievement_nectar.png", 10, 10, ui.achievement_nectar)
    for name, color, second in (("avator_blue_box.png", BLUE, None), ("avator_green_box.png", LEAF, None),
                                ("avator_orange_box.png", ORANGE, None),
                                ("avator_green_yellow_box.png", LEAF, NECTAR)):
        add("ui_new-1", name, 30, 30, ui.avatar_box(color, 1.0, second))
    add("ui_new-1", "avator_orange_box_alpha.png", 30, 30, ui.avatar_box(ORANGE, 0.5))
    add("ui_new-1", "avatar_mask.png", 26, 26, ui.mask)
    add("ui_new-1", "fb_avatar.png", 26, 26, ui.avatar_face)
    # The case pop-ups set a tile 40 units under their hint's top, with the tile's bonus count
    # just under its upper edge: the tile (shown 1.1 times this size) must stay under the hint.
    add("ui_new-1", "handful.png", 36, 36, ui.case_picture("handful"))
    add("ui_new-1", "jar.png", 36, 36, ui.case_picture("jar"))
    add("ui_new-1", "matchbox.png", 36, 36, ui.case_picture("matchbox"))
    add("ui_new-1", "suitcase.png", 36, 36, ui.case_picture("suitcase"))

    add("ui_new-2", "bg_shop.png", *SCREEN, ui.screen_background(WOOD_LIGHT, CREAM, scenery.jungle_middle))
    for name, kind, color, light, dark in (
            ("first_plan.png", "ground", LEAF, LEAF_LIGHT, LEAF_DARK),
            ("second_plan.png", "bush", JUNGLE_LIGHT, LEAF_LIGHT, JUNGLE),
            ("third_plan.png", "hills", "#3f9f6a", LEAF_LIGHT, JUNGLE),
            ("fourth_plan.png", "hills", "#6fbf9f", "#9ed9c4", JUNGLE_LIGHT),
            ("plant_plan.png", "ground", EARTH, LEAF, LEAF_DARK)):
        add("cloud", name, 200, 90, scenery.plane_strip(color, light, dark, kind))

    add("pure_effect", "pure.png", *SCREEN, ui.pure_effect)

    # Reward particles and buff counters.
    for color, name in ((BLUE, "Blue"), (LEAF, "Green"), (PURPLE, "Purple"), (RED, "Red"),
                        (NECTAR, "Yellow")):
        add("buffs", f"dispatch{name}.png", 5, 5, ui.dot(color))
        add("buffs", f"dispatchBack{name}.png", 10, 10, ui.dot(color, glow=True))
    add("buffs", "dispatchBackWhite.png", 10, 10, ui.dot(WHITE, glow=True))
    add("buffs", "dispatch_satiety.png", 6, 6, ui.dot(LEAF))
    add("buffs", "dispatch_score.png", 6, 6, ui.dot(NECTAR))
    for number in range(1, 5):
        add("buffs", f"speedup_number_{number}.png", 20, 20, ui.speedup(number))
    add("buffs", "snow_bar.png", 105, 7, ui.bar_fill(WATER_LIGHT, WHITE))
    add("buffs", "snow_bar_back.png", 108, 10, ui.bar_back)
    add("buffs", "snow_leaf.png", 14, 19, ui.snow_leaf)

    add("cloud", "cloud.png", 60, 30, scenery.cloud)
    add("cloud", "cloud_back.png", 90, 42, lambda w, h: scenery.cloud(w, h, "#f3fbff", "#cfe6ef"))

    icon = 30 + 2 * ICON_MARGIN
    for name in INSECT_NAMES:
        add("white_insects", f"white_{name.lower()}.png", 26, 26, _insect_picture(name, "white"))
        add("icons-0", f"icon_{name.lower()}.png", icon, icon, _icon_picture(name, False))
        add("icons-1", f"icon_{name.lower()}_hold.png", icon, icon, _icon_picture(name, True))
    # The collection shows the wasp a Beetle made safe to eat beside the insects; the shop's
    # reveal of a bought case shows the wasps as a swarm.
    add("icons-0", "icon_safe_wasp.png", icon, icon, _icon_picture("Wasp", False, safe=True))
    add("icons-1", "icon_safe_wasp_hold.png", icon, icon, _icon_picture("Wasp", True, safe=True))
    add("icons-0", "icon_multiwasp.png", icon, icon, _icon_picture("Wasp", False, crowd=True))

    # Drawn at scale 0.13888 without the resolution factor, like the collection's pictures, so it
    # lives in the shared icons sheet.
    add("icons-0", "icon_up.png", 10, 10, ui.round_button(g, lambda s: glyphs.arrow(s, True)))
    # The dialogs' buttons and pointer arrows and the bonus marks of the tiles and cards are shown
    # without the resolution factor too.
    add("icons-0", "yes.png", 20, 20, rb(g, glyphs.check))
    add("icons-0", "no.png", 20, 20, rb(r, glyphs.cross))
    add("icons-0", "arrow_up.png", 10, 10, ui.round_button(g, lambda s: glyphs.arrow(s, True)))
    add("icons-0", "arrow_down.png", 10, 10, ui.round_button(r, lambda s: glyphs.arrow(s, False)))
    add("icons-0", "bonus_icon.png", 14, 14, ui.bonus_icon(LEAF))
    add("icons-0", "bonus_red_icon.png", 14, 14, ui.bonus_icon(RED))
    add("lampMask", "lampMask.png", 200, 200, ui.lamp_mask)
    add("blackout_new", "blackout_new.png", 20, 20, ui.blackout)
    add("jungle_fiveth", "fiveth_plan.png", *SCREEN, scenery.far_jungle)
    add("jungle_fiveth", "jungle3.png", *SCREEN, scenery.far_jungle)

    # The level map: flowers, the blocks' islands, clouds and decorations.
    for state, name in (("opened", "flower_opened.png"), ("closed", "flower_closed.png"),
                        ("1star", "flower_1star.png"), ("2star", "flower_2star.png"),
                        ("3star", "flower_3star.png"), ("opened", "map_flower.png")):
        add("map", name, 24, 26, ui.flower(state))
    add("map", "map_cloud.png", 80, 36, scenery.map_cloud)
    add("map", "map_bush.png", 30, 22, scenery.bush)
    add("map", "map_mushroom.png", 16, 18, scenery.mushroom)
    add("map", "map_rock.png", 28, 20, scenery.rock(False))
    add("map", "map_palm.png", 34, 50, scenery.palm_tree(False))
    add("map-0", "island_1.png", 190, 240, scenery.island(WOOD_DARK, LEAF))
    add("map-1", "island_2.png", 190, 240, scenery.island(EARTH, JUNGLE_LIGHT))
    add("map-2", "island_3.png", 190, 240, scenery.island(ROCK_DARK, "#a8d42a"))

    add("comix", "comix_1.png", 180, 120, scenery.comic(1))
    add("comix", "comix_2.png", 180, 120, scenery.comic(2))

    add("backgrounds-0", "jungle1.png", *SCREEN, scenery.jungle_front)
    add("backgrounds-0", "jungle2.png", *SCREEN, scenery.jungle_middle)
    add("map", "f_left_rock.png", 70, 50, scenery.rock(False))
    add("map", "f_right_rock.png", 70, 50, scenery.rock(True))
    add("map", "fp_tree_left.png", 60, 150, scenery.palm_tree(False))
    add("map", "fp_tree_right.png", 60, 150, scenery.palm_tree(True))
    add("map", "left_rock.png", 60, 60, scenery.rock(False, "#6b7a76", ROCK, ROCK_DARK))
    add("map", "right_rock.png", 60, 60, scenery.rock(True, "#6b7a76", ROCK, ROCK_DARK))
    add("map", "back_tree_left.png", 70, 170, scenery.tall_tree(False))
    add("map", "back_tree_right.png", 70, 170, scenery.tall_tree(True))
    add("map", "bg_tree_long_left.png", 60, 180,
        scenery.tall_tree(False, "#3f8f6a", "#6fbf9f"))
    add("map", "bg_tree_long_right.png", 60, 180,
        scenery.tall_tree(True, "#3f8f6a", "#6fbf9f"))
    return sheets


def _insect_part(kind, draw_part):
    def draw(w, h):
        # Insects face left at rest: the game flips them when they fly to the right.
        return group(draw_part(kind), translate=(w / 2, h / 2), scale=w / 25, flip=True)
    return draw


def _animation_pieces():
    pieces = []

    def add(name, w, h, draw):
        pieces.append(Picture(name, w, h, draw))

    for armored in (False, True):
        suffix = "_armored" if armored else ""
        for mouth, label in ((0.0, "closed"), (0.5, "half"), (1.0, "open")):
            add(f"plant_head_{label}{suffix}.png", 42, 42, creatures.plant_head(mouth, armored))
        add(f"plant_leaves_back{suffix}.png", 64, 34, creatures.plant_leaves(False, armored))
        add(f"plant_leaves_front{suffix}.png", 54, 28, creatures.plant_leaves(True, armored))
    add("plant_head_dead.png", 42, 42, creatures.plant_head(0.0, dead=True))
    add("plant_leaves_back_dead.png", 64, 34, creatures.plant_leaves(False, dead=True))
    add("plant_leaves_front_dead.png", 54, 28, creatures.plant_leaves(True, dead=True))
    add("plant_stem.png", 9, 34, creatures.plant_stem)
    add("plant_bush.png", 56, 30, creatures.plant_bush)
    add("plant_shadow.png", 50, 10, creatures.plant_shadow)
    for name in INSECT_NAMES:
        for part, draw in (("body", insects.body), ("wing_back", insects.wing_back),
                           ("wing_front", insects.wing_front)):
            add(f"{name.lower()}_{part}.png", 26, 26, _insect_part(KINDS[name], draw))
        if KINDS[name].sting:
            add(f"{name.lower()}_sting.png", 26, 26, _insect_part(KINDS[name], insects.sting))
    add("fx_snowflake.png", 20, 20, creatures.snowflake)
    add("fx_smoke.png", 20, 20, creatures.smoke_puff)
    add("fx_flame.png", 10, 20, creatures.flame)
    add("fx_nectar.png", 8, 10, creatures.nectar_drop)
    add("fx_armor.png", 40, 30, creatures.armor_shell)
    add("fx_spark.png", 8, 8, creatures.spark)
    add("fx_lamp.png", 20, 26, creatures.lamp_body)
    add("fx_lamp_glow.png", 40, 40, creatures.lamp_glow)
    add("fx_bolt.png", 12, 30, creatures.bolt)
    add("fx_heart.png", 20, 20, creatures.heart)
    for color, name in ((LEAF, "green"), (NECTAR, "yellow"), (GREY, "grey"), (PURPLE, "purple")):
        add(f"fx_splat_{name}.png", 20, 20, creatures.splat(color))
        add(f"fx_blob_{name}.png", 6, 6, creatures.blob(color))
    return pieces


def _loading_picture(w, h):
    """The loading screen: the jungle, the title and the plant waking in its bush."""
    body = scenery.far_jungle(w, h)
    body += group(ui.logo(160, 64), translate=(20, 70))
    body += group(creatures.plant_stem(9, 34), translate=(95.5, 200))
    body += group(creatures.plant_head(0.5)(42, 42), translate=(79, 166))
    body += group(creatures.plant_leaves(False)(64, 34), translate=(68, 208))
    body += group(creatures.plant_bush(56, 30), translate=(72, 228))
    body += group(creatures.plant_leaves(True)(54, 28), translate=(73, 220))
    body += group(scenery.jungle_front(w, h), opacity=1.0)
    return body


def _standalone():
    """Pictures read from a file of their own, outside every sheet (one size for all classes
    unless STANDALONE_PER_CLASS names them). Their folder is "Textures" unless STANDALONE_ROOT
    names them."""
    return [
        Picture("loading.png", 200, 320, _loading_picture),
        Picture("bar.png", 150, 12, ui.bar_fill(LEAF, LEAF_LIGHT)),
        # The developer panel shows it at 0.235 (1.4 x 0.168), the case dialog at 0.25: about
        # 90 units wide.
        Picture("button.png", 53, 16, ui.pill_button(BUTTON_GREEN)),
        Picture("mini-button.png", 28, 28, ui.round_button(BUTTON_ORANGE, lambda s: "")),
        # The settings draw their check boxes at half size from these 34-pixel files: 17 units.
        Picture("check_box_active.png", 34 / 7.2, 34 / 7.2, ui.check_box(True)),
        Picture("check_box_active_disable.png", 34 / 7.2, 34 / 7.2,
                ui.check_box(True, disabled=True)),
        Picture("check_box_normal.png", 34 / 7.2, 34 / 7.2, ui.check_box(False)),
        Picture("check_box_normal_disable.png", 34 / 7.2, 34 / 7.2,
                ui.check_box(False, disabled=True)),
        Picture("check_box_normal_press.png", 34 / 7.2, 34 / 7.2, ui.check_box(False, pressed=True)),
        # The avatar's placeholder is opened as a file by its bare name, so it lies at the
        # content folder's top, 200 pixels square (7.2 a unit) like a downloaded profile picture.
        Picture("fb_avatar.png", 200 / 7.2, 200 / 7.2, ui.avatar_face),
    ]


# Standalone pictures that lie at the top of the content folder instead of "Textures".
STANDALONE_ROOT = {"fb_avatar.png"}
# Standalone pictures written for each resolution class ("Textures/<class>/"), like the sheets:
# the loading screen's picture is decoded before the first frame, so a small class reads less.
STANDALONE_PER_CLASS = {"loading.png"}


SHEETS = _sheets()
_INSECT_PREFIXES = tuple(name.lower() + "_" for name in INSECT_NAMES)
for _piece in _animation_pieces():
    if _piece.name.startswith("fx_"):
        SHEETS[EFFECT_SHEET].append(_piece)
    else:
        SHEETS[INSECT_SHEET if _piece.name.startswith(_INSECT_PREFIXES) else PLANT_SHEET].append(_piece)
STANDALONE = _standalone()
