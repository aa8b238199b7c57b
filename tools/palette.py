"""The skin and wing colours, shared by the shop's pictures (uigen) and the runner and
wing models (worldgen), so a skin's icon and its runner always wear the same colours.
"""

# Shirt and shorts of each skin, in catalogue order.
SKIN_COLOURS = [
    ("#E84A4A", "#2C3E73"), ("#F28C1E", "#333333"), ("#F6C431", "#2E7D32"),
    ("#3BB54A", "#1B1B28"), ("#1FB5B0", "#6A1B9A"), ("#2F80D8", "#F6C431"),
    ("#5B5BD6", "#E84A4A"), ("#8E44C8", "#FFFFFF"), ("#D94FA0", "#1D2B4A"),
    ("#8B5A2B", "#F28C1E"), ("#7D8794", "#D94141"), ("#1B1B28", "#F6C431"),
    ("#FFFFFF", "#2F80D8"),
]
# Wings 1 to 5 (0 is no wing).
WING_COLOURS = ["#FFFFFF", "#6EC6FF", "#F6C431", "#E84A4A", "#8E44C8"]
