"""The race screen's canvas: every panel and widget that the HUD, the results, the
treasure box, the coin counter, the level bars, the ready screen, the next-day panel
and the shop hold, each named after the field that holds it.

Layout, in reference pixels (1080 x 1920, origin at the centre, y up):
- the bottom 160 pixels (y < -800) stay free of buttons for the banner advert;
- the coin counter sits top right on every screen and is drawn above the panels;
- widgets that can be shown together never overlap; modal windows (box, shop,
  next-day) lie on a full-screen dim that takes the taps meant for what lies below;
- hierarchy order is draw order: name labels, panels, success effect, replay button,
  box, message, jump tip, hint hand, shop, next-day panel, coin counter, flying coins.
"""
from scene import MIDDLE_LEFT, MIDDLE_RIGHT, Asset, Node, button, group, image, label, picture
from sprites import FLAGS, RANK, SUCCESS, TIPS

FULL = (1080, 1920)
DIM = (1080, 2600)  # covers taller screens too (the canvas matches the width)
DIM_COLOUR = "#000000B8"
# The smallest control, in canvas pixels: 44 CSS px where the canvas is 360 px wide.
TOUCH_MIN = 132
RUNNER_SLOTS = 5  # the player and up to four NPC runners
NAME_LABELS = 6
BOX_CARDS = 9
FLY_BURST = 5
FLY_POOL = 3
TILE_SPACING = 210  # the carousels snap the strip to -210 x tile index
PREVIEW_POS, PREVIEW_SIZE = (0, 380), (820, 680)  # the shop's 3D preview
# The level bar: five nodes LEVEL_STEP apart from LEVEL_FIRST, and a fill that runs
# one step further, to the box. The slider fills a fifth per level, so its fill ends
# on the current level's node.
LEVEL_FIRST, LEVEL_STEP = -340, 150


def build():
    """The roots of the canvas fragment: the canvas and the preview stage."""
    stage = preview_stage()
    canvas = Node("Canvas", (0, 0), FULL).comp("Canvas", sortingOrder=0)
    labels = name_labels(canvas)
    rank = group(canvas, "UI_Rank")
    ready = ready_game(rank)
    in_game = in_game_panel(rank)
    out_game = out_game_panel(rank)
    effect = picture(rank, "SuccessPartical", SUCCESS[0], (0, 640), (900, 300), False)
    effect.comp("SpriteCycle", frames=[Asset(p) for p in SUCCESS], framesPerSecond=10)
    picture(effect, "SuccessStars", "UI/SuccessStars", (0, 0), (900, 300))
    replay = button(rank, "ReplayBtn", "UI/Btn_Replay", (0, -720), (380, 130), active=False)
    box = box_panel(rank)
    message = message_panel(rank)
    tip = picture(canvas, "JumpImage", TIPS[0], (0, 690), (560, 200))  # above a jumping head
    tip.comp("Animator", controller=Asset("Anim/JumpTip"))
    head = picture(canvas, "Head", "UI/Hand", (170, -690), (180, 180), False).comp("Hand")
    shop = shop_window(canvas, stage)
    tomorrow = tomorrow_panel(canvas, stage, shop)
    ready.comp("UI_Ready", toolBtn=child(ready, "toolBtn"), shopBtn=child(ready, "shopBtn"),
               shopBg=shop, tomorrowBtn=child(ready, "tomorrowBtn"), tomorrowBg=tomorrow)
    coin_counter(canvas)

    rank.comp("UI_Rank", InGame=in_game, RankingImage=child(in_game, "RankingImage"),
              CurrentTimeText=child(in_game, "CurrentTimeText"), OutGame=out_game,
              MessageInfo=message, RankList=child(out_game, "NormalJiesuan/RankList"),
              ReadyGame=ready, NormalJiesuan=child(out_game, "NormalJiesuan"),
              GoldJiesuan=child(out_game, "GoldJiesuan"),
              GoldNum=child(out_game, "GoldJiesuan/GoldNum"), BoxGO=box,
              WinButton=child(out_game, "NormalJiesuan/WinButton"),
              ReplayButton=child(out_game, "NormalJiesuan/ReplayButton"),
              rowSprites=[Asset("UI/RowBg"), Asset("UI/RowBg_Own")])
    canvas.comp("RunnerUIController",
                StartBtn=child(ready, "StartBtn"), ReplayBtn=replay,
                SpeedUpBtn=child(in_game, "SpeedUpBtn"), JumpBtn=child(in_game, "JumpBtn"),
                ReceiveBtn=child(out_game, "NormalJiesuan/ReceiveBtn"),
                SurfBtn=child(out_game, "NormalJiesuan/SurfBtn"),
                CloseMessageBtn=child(message, "CloseMessageBtn"),
                GoldDoubleBtn=child(out_game, "GoldJiesuan/GoldDoubleBtn"),
                GoldThanksBtn=child(out_game, "GoldJiesuan/GoldThanksBtn"),
                Head=head, JumpImage=tip, UI_Rank=rank,
                JumpTipsSp=[Asset(p) for p in TIPS], RankSp=[Asset(p) for p in RANK],
                RankImage=child(in_game, "RankImage"), NameLabelTextList=labels,
                SuccessPartical=effect)
    return [canvas, stage]


def opens(node, grow=True):
    """A panel that fades in, and grows unless it fills the screen, each time it is
    shown (PanelOpen). A full-screen one keeps its size, so a drag on it at once moves
    as far as the finger."""
    return node.comp("PanelOpen") if grow else node.comp("PanelOpen", fromScale=1)


def child(node, path):
    for name in path.split("/"):
        node = next(c for c in node.children if c.name == name)
    return node


def preview_stage():
    """Plain 3D nodes far below the track that hold the shop's and the next-day
    panel's preview models, so that no preview ever meets a track trigger."""
    stage = Node("UIPreview", rect=False, position=(0, -100, 0))
    stage.add(Node("playerPrefab", rect=False, position=(0, 0, 0)))
    stage.add(Node("tomorrowPrefab", rect=False, position=(10, 0, 0)))
    return stage


def shadowed(node):
    """White or gold text over the sky: a dark drop shadow keeps it readable."""
    return node.comp("Shadow", effectColor="#000000B0", effectDistance=[3, -3])


def name_labels(canvas):
    holder = group(canvas, "NameLabels")
    return [shadowed(label(holder, "NameLabelTextList%d" % i, "", (0, 300 - 60 * i), (320, 56),
                           40))
            for i in range(NAME_LABELS)]


def ready_game(rank):
    ready = group(rank, "ReadyGame")
    level_bar(ready)
    exp_bar(ready)
    button(ready, "shopBtn", "UI/Btn_Shop", (-400, 150), (200, 200))
    button(ready, "toolBtn", "UI/Btn_Tool", (-400, -90), (200, 200))
    button(ready, "tomorrowBtn", "UI/Btn_Gift", (400, 150), (200, 200))
    sound = button(ready, "soundBtn", "UI/Btn_SoundOn", (400, -90), (200, 200))
    button(ready, "StartBtn", "UI/Btn_Start", (0, -560), (600, 200))
    ready.comp("SoundSwitch", soundBtn=sound,
               sprites=[Asset("UI/Btn_SoundOn"), Asset("UI/Btn_SoundOff")])
    # Hidden until the device refuses to save; the panel's UI_SaveTips shows it once.
    tips = label(ready, "saveTips", "Progress could not be saved on this device", (0, -380),
                 (1000, 80), 36, "#FFD23CFF", active=False)
    ready.comp("UI_SaveTips", saveTips=tips)
    return ready


def slider(parent, pos, size):
    node = image(parent.add(Node("slider", pos, size)), "UI/BarBack")
    fill = image(node.add(Node("Fill", (0, 0), size)), "UI/BarFill", fill=0)
    return node.comp("Slider", minValue=0, maxValue=1, value=0, fillImage=fill)


def level_bar(ready):
    bar = group(ready, "LevelBar", (0, 600), (1040, 120))
    length = 5 * LEVEL_STEP
    bar_slider = slider(bar, (LEVEL_FIRST + length / 2, 0), (length, 36))
    tips, nodes = [], []
    for i in range(5):
        node = picture(bar, "LevelNode%d" % i, "UI/LevelNode",
                       (LEVEL_FIRST + LEVEL_STEP * i, 0), (100, 100))
        nodes.append(node)
        # Levels run past 100: the number shrinks to stay inside its circle.
        tips.append(label(node, "planTips%d" % i, str(i + 1), (0, 0), (80, 80), 44,
                          "#1B1B28FF", fit_down_to=14))
    wing = button(bar, "WingBtn", "UI/Btn_Wing", (-474, 0), (TOUCH_MIN, TOUCH_MIN))
    box = button(bar, "BoxBtn", "UI/Btn_Box", (474, 0), (TOUCH_MIN, TOUCH_MIN))
    bar.comp("UI_Level", slider=bar_slider, WingBtn=wing, BoxBtn=box, planTips=tips)
    bar.comp("LevelNodeMark", nodes=nodes,
             sprites=[Asset("UI/LevelNode"), Asset("UI/LevelNodeNow")])


def exp_bar(ready):
    bar = group(ready, "ExpBar", (0, 470), (640, 80))
    bar_slider = slider(bar, (0, -10), (600, 20))
    holder = group(bar, "upRecHolder", (0, 22), (0, 0))
    # Resting at anchored y 0, below the bar's turning band, so the bobbing starts at once.
    indicator = picture(holder, "upRec", "UI/Arrow", (0, 0), (40, 40))
    bar.comp("UI_ExpUp", slider=bar_slider, upRec=indicator)


def in_game_panel(rank):
    panel = group(rank, "InGame", active=False)
    # White on the pale sky of some sceneries reads poorly: the time sits on a dark pill.
    picture(panel, "TimePill", "UI/CoinPill", (0, 862), (340, 100))
    label(panel, "CurrentTimeText", "0.000", (0, 860), (400, 90), 64)
    picture(panel, "RankingImage", "UI/RankBadge", (-420, 870), (180, 70))
    picture(panel, "RankImage", RANK[0], (-420, 740), (160, 160))
    button(panel, "SpeedUpBtn", "UI/Btn_SpeedUp", (-380, -600), (200, 160), active=False)
    # The jump sounds from the take-off it asks for, never from the button.
    button(panel, "JumpBtn", "UI/Btn_Jump", (0, -600), (440, 220), sound=None).comp("EventTrigger")
    cue = shadowed(label(panel, "GoCue", "GO!", (0, 200), (700, 300), 240, "#F6C431FF",
                         active=False))
    cue.comp("CanvasGroup")
    panel.comp("GoCue", cue=cue)
    return panel


def out_game_panel(rank):
    panel = opens(image(group(rank, "OutGame", (0, 60), (980, 1340), active=False), "UI/Panel",
                        hit=True))
    # Children are placed in canvas coordinates: undo the panel's own offset.
    normal = group(panel, "NormalJiesuan", (0, -60))
    win = group(normal, "WinButton")
    picture(win, "WinBanner", "UI/Banner_Win", (0, 620), (720, 180))
    lose = group(normal, "ReplayButton", active=False)
    picture(lose, "LoseBanner", "UI/Banner_Lose", (0, 620), (720, 180))
    ranking_table(normal)
    button(normal, "ReceiveBtn", "UI/Btn_Collect", (0, -200), (500, 150))
    button(normal, "SurfBtn", "UI/Btn_Double", (0, -380), (500, 150))

    gold = group(panel, "GoldJiesuan", (0, -60), active=False)
    label(gold, "GoldTitle", "GOLD RUN", (0, 600), (700, 120), 80, "#F6C431FF")
    picture(gold, "GoldCoin", "UI/Coin", (-150, 300), (150, 150))
    label(gold, "GoldNum", "0", (60, 300), (260, 150), 110, align=MIDDLE_LEFT, fit_down_to=40)
    button(gold, "GoldDoubleBtn", "UI/Btn_Double", (0, -200), (500, 150))
    button(gold, "GoldThanksBtn", "UI/Btn_NoThanks", (0, -380), (500, 150))
    return panel


def ranking_table(normal):
    """One row per place; each row's children are place, name, flag, time, in that
    order (the order the results fill them in)."""
    table = group(normal, "RankList", (0, 220), (880, 560))
    for i in range(RUNNER_SLOTS):
        row = picture(table, "RankRow%d" % i, "UI/RowBg", (0, 220 - 110 * i), (880, 100))
        label(row, "Place", "", (-380, 0), (90, 90), 48)
        label(row, "Name", "", (-110, 0), (400, 90), 44, align=MIDDLE_LEFT)
        picture(row, "Flag", FLAGS[i], (140, 0), (90, 60), active=False)
        label(row, "Time", "", (320, 0), (220, 90), 44, align=MIDDLE_RIGHT)


def box_panel(rank):
    box = opens(image(group(rank, "BoxGO", (0, 0), DIM, active=False), colour=DIM_COLOUR,
                      hit=True), grow=False)
    # Solid behind the cards: the replay button it opens over must not show through as
    # a dimmed, disabled-looking control.
    picture(box, "BoxFrame", "UI/PanelSolid", (0, 0), (1020, 1590))
    # Below the "+N" popup under the coin counter, which every opened card shows.
    label(box, "BoxTitle", "TREASURE BOX", (0, 680), (900, 110), 72, "#F6C431FF")
    picture(box, "KeyIcon", "UI/Key", (-70, 560), (80, 80))
    keys = label(box, "KeysNum", "3", (40, 560), (140, 80), 60, align=MIDDLE_LEFT)
    cards = [box_card(box, i) for i in range(BOX_CARDS)]
    # Above the replay button's place, which the dim covers while the box is open.
    get_key = button(box, "BoxGetKeyBtn", "UI/Btn_Keys", (-240, -570), (420, 150))
    close = button(box, "BoxCloseBtn", "UI/Btn_Close", (240, -570), (420, 150))
    return box.comp("BoxUI", BoxCloseBtn=close, BoxGetKeyBtn=get_key, KeysNum=keys,
                    allBoxItem=cards)


def box_card(box, i):
    pos = (-300 + 300 * (i % 3), 330 - 330 * (i // 3))
    card = image(box.add(Node("allBoxItem%d" % i, pos, (260, 300))), colour="#00000000",
                 hit=True)
    back = picture(card, "BeiMianGO", "Box/CardBack", (0, 0), (260, 300))
    front = picture(card, "ZhengMianGo", "Box/CardFront", (0, 0), (260, 300), active=False)
    amount = label(front, "GoldNumText", "5", (0, -50), (220, 100), 72, "#8A4B00FF")
    # Turned over by CardFlip: the back shown while the card is edge-on.
    flip_back = picture(card, "FlipBack", "Box/CardBack", (0, 0), (260, 300), active=False)
    # In the corner, clear of the back's "?".
    lock = picture(card, "Lock", "Box/Lock", (92, -112), (84, 84), active=False)
    card.comp("CardFlip", front=front, flipBack=flip_back)
    return card.comp("UI_Box", ZhengMianGo=front, GoldNumText=amount, BeiMianGO=back,
                     Lock=lock)


def message_panel(rank):
    # A toast, not a modal: the buttons below stay usable while it is shown. It asks for
    # the one free band that the results (normal and gold) and the treasure box all
    # leave: above their titles and the success rays, left of the coin counter.
    message = opens(image(group(rank, "MessageInfo", (-170, 875), (700, 140), active=False),
                          "UI/Toast", hit=True))
    label(message, "MessageText", "No video is ready. Please try again later.", (-85, 0),
          (490, 124), 34, "#1B1B28FF")
    button(message, "CloseMessageBtn", "UI/Btn_OK", (255, 0), (180, TOUCH_MIN))
    return message


FRONT_RIGHT = 205  # a runner faces +z: seen from its front right
BEHIND = 10  # from behind, a little to its left: as a worn wing shows in the race


def model_view(frame, anchor, yaw=FRONT_RIGHT):
    """Films the preview models under `anchor` into the frame: a runner stands from
    about 1.05 below its node to 0.8 above, 0.2 ahead of it."""
    return frame.comp("ModelView", model=anchor, focus=(0, -0.1, 0.2), viewHeight=2.3, yaw=yaw)


def shop_window(canvas, stage):
    shop = opens(image(group(canvas, "shopBg", (0, 0), DIM, active=False), colour="#23345CFF",
                       hit=True), grow=False)
    label(shop, "ShopTitle", "SHOP", (0, 860), (500, 110), 80)
    close = button(shop, "closeBtn", "UI/Btn_X", (-450, 860), (TOUCH_MIN, TOUCH_MIN))
    picture(shop, "PreviewFrame", "UI/PreviewFrame", PREVIEW_POS, PREVIEW_SIZE)
    tabs = []
    for i, word in enumerate(["SKINS", "WINGS", "MORE"]):
        sprite = "UI/Tab_Selected" if i == 0 else "UI/Tab_Unselected"
        tab = button(shop, "label%d" % (i + 1), sprite, (-310 + 310 * i, -30), (300, TOUCH_MIN))
        tab.comp("Canvas", sortingOrder=3 if i == 0 else 1)
        label(tab, "Word", word, (0, 0), (280, 90), 44, "#1B1B28FF")
        tabs.append(tab)
    skin = carousel(shop, "skin", "SkinScroll", "UI_ScrollSkin", True, stage)
    wing = carousel(shop, "wing", "WingScroll", "UI_ScrollWing", False, stage)
    shop.comp("UI_Shop", sprites=[Asset("UI/Tab_Unselected"), Asset("UI/Tab_Selected")],
              closeBtn=close, label1=tabs[0], label2=tabs[1], label3=tabs[2], skin=skin,
              wing=wing)
    return shop


def carousel(shop, panel_name, content_name, component, shown, stage):
    """A carousel panel: the scroll view carries the carousel component, and its first
    child is the strip that the tiles are created under, TILE_SPACING apart. Each panel
    films the preview into the shop's frame from its own side: a skin from the front,
    a wing from behind, as it is worn."""
    panel = group(shop, panel_name, active=shown)
    yaw = FRONT_RIGHT if component == "UI_ScrollSkin" else BEHIND
    view = panel.add(Node("preview", PREVIEW_POS, PREVIEW_SIZE))
    model_view(view, child(stage, "playerPrefab"), yaw)
    view = image(panel.add(Node("scrollView", (0, -250), (1040, 240))), "UI/StripBg", hit=True)
    strip = view.add(Node(content_name, (0, 0), (200, 200)))
    view.comp("ScrollRect", content=strip, horizontal=True)
    name = label(panel, "nameText", "", (0, -430), (600, 70), 48)
    picture(panel, "PriceCoin", "UI/Coin", (-70, -510), (60, 60))
    price = label(panel, "priceText", "", (60, -510), (200, 70), 48, align=MIDDLE_LEFT,
                  fit_down_to=24)
    buy = buy_panel(panel)
    fields = dict(scrollView=view, container=strip,
                  sprites=[Asset("UI/Tile_Normal"), Asset("UI/Tile_Centred")])
    if component == "UI_ScrollSkin":
        fields["playerPrefab"] = child(stage, "playerPrefab")
    fields.update(nameText=name, priceText=price, buyBtn=buy)
    view.comp(component, **fields)
    return panel


def buy_panel(panel):
    # The panel's rectangle is the button's, so a tap at its centre lands on the button.
    buy = panel.add(Node("buyBtn", (0, -660), (400, 140)))
    price = label(buy, "price", "PRICE", (-220, 150), (160, 60), 32, "#C9D3E6FF",
                  align=MIDDLE_RIGHT)
    buy_button = button(buy, "buyBtn", "UI/Btn_Buy", (0, 0), (400, 140))
    mark = label(buy, "purchased", "Purchased", (0, 0), (400, 140), 52, "#9BE15DFF",
                 active=False)
    buy.comp("UI_Buy", buyBtn=buy_button, price=price, purchased=mark)
    return buy


def tomorrow_panel(canvas, stage, shop):
    panel = opens(image(group(canvas, "tomorrowBg", (0, 0), DIM, active=False),
                        colour=DIM_COLOUR, hit=True), grow=False)
    # Down over the start button, which would show through the dim as a disabled one.
    picture(panel, "TomorrowFrame", "UI/PanelSolid", (0, 0), (900, 1360))
    label(panel, "TomorrowTitle", "NEXT-DAY GIFT", (0, 560), (700, 100), 64, "#F6C431FF")
    model_view(picture(panel, "TomorrowPreview", "UI/PreviewFrame", (0, 200), (600, 560)),
               child(stage, "tomorrowPrefab"))
    label(panel, "TomorrowTip", "Come back tomorrow for a new runner!", (0, -170),
          (840, 120), 36)
    receive = button(panel, "receiveBtn", "UI/Btn_Plain", (0, -360), (520, 150))
    # The countdown reads "23 hours 59 minute": one line on the button, whatever the numbers.
    text = label(receive, "receiveText", "", (0, 6), (480, 110), 44, fit_down_to=24)
    received = label(panel, "receivedTips", "RECEIVED! Find it in the SHOP.", (0, -360),
                     (840, 150), 48, "#9BE15DFF", active=False, fit_down_to=24)
    close = button(panel, "closeBtn", "UI/Btn_X", (380, 590), (TOUCH_MIN, TOUCH_MIN))
    return panel.comp("UI_Tomorrow", tomorrowPrefab=child(stage, "tomorrowPrefab"),
                      skinScroll=child(shop, "skin/scrollView/SkinScroll"),
                      wingScroll=child(shop, "wing/scrollView/WingScroll"),
                      closeBtn=close, receiveBtn=receive, receiveText=text,
                      receivedTips=received)


def coin_counter(canvas):
    counter = picture(canvas, "CoinCounter", "UI/CoinPill", (360, 870), (320, 90))
    target = picture(counter, "coinTarget", "UI/Coin", (-115, 0), (80, 80))
    # The true total, undrawn: CoinCountUp counts the shown one up to it.
    text = label(counter, "coinText", "0", (40, 0), (200, 80), 52, "#FFFFFF00", MIDDLE_LEFT,
                 fit_down_to=24)
    shown = label(counter, "coinShown", "0", (40, 0), (200, 80), 52, align=MIDDLE_LEFT,
                  fit_down_to=24)
    counter.comp("UI_Coin", coinText=text)
    counter.comp("CoinCountUp", total=text, shown=shown)

    popup = group(canvas, "CoinAdd", (360, 780), (240, 80))
    # Gold on a pale sky is faint: the amount sits on a dark pill.
    picture(popup, "AddPill", "UI/CoinPill", (0, 0), (240, 84))
    add = shadowed(label(popup, "addText", "+0", (0, 0), (220, 80), 52, "#F6C431FF",
                         fit_down_to=24))
    popup.comp("UI_CoinAdd", addText=add)

    fly_root = group(canvas, "CoinFly", (0, 0), (0, 0))
    burst = group(fly_root, "fly", (0, 100), (0, 0))
    offsets = [(-60, 20), (40, 60), (0, -40), (70, -20), (-30, -70)]
    for i in range(FLY_BURST):
        picture(burst, "FlyCoin%d" % i, "UI/Coin", offsets[i], (80, 80), active=False)
    pool = group(fly_root, "flyLoop", (0, -300), (0, 0))
    for _ in range(FLY_POOL):
        pool.add(fly_coin(active=False))
    fly_root.comp("UI_CoinFly", coinTarget=target, fly=burst, flyLoop=pool)


def fly_coin(active=True):
    """One looping coin: the pool's initial coins and the "Daoju/FlyCoin" template."""
    return image(Node("FlyCoin", (0, 0), (80, 80), active), "UI/Coin").comp("UI_FlyLoop")


def tile(name, icon_sprite):
    """A shop tile: its own frame image, then the icon, then the owned mark (hidden).
    Narrower than the spacing of the strip's snap positions, so neighbours keep apart."""
    side = TILE_SPACING - 10
    node = image(Node(name, (0, 0), (side, side)), "UI/Tile_Normal", hit=True)
    picture(node, "Icon", icon_sprite, (0, 0), (170, 170))
    picture(node, "OwnedMark", "UI/Mark_Owned", (64, -64), (64, 64), active=False)
    return node.comp("UI_Item")
