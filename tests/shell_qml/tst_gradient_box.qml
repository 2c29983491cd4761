import QtQuick
import QtTest
import Quenmora
import QuenmoraTest

// What the gradient box paints: its colours, its rounded corners and its clipped discs.
Rectangle {
    id: root
    width: 600
    height: 420
    color: "#808080"

    GradientBox {
        id: diagonal
        x: 10; y: 10
        width: 200; height: 100
        radius: 20
        startColor: "#ff0000"
        endColor: "#0000ff"
    }
    GradientBox {
        id: vertical
        x: 230; y: 10
        width: 100; height: 100
        vertical: true
        startColor: "#00ff00"
        endColor: "#000000"
    }
    GradientBox {
        id: withDiscs
        x: 20; y: 130
        width: 560; height: 270
        radius: 24
        discs: true
        startColor: "#000000"
        endColor: "#000000"
    }

    TestCase {
        name: "GradientBox"
        when: windowShown

        function near(image, item, x, y, r, g, b, what) {
            const c = image.pixel(item.x + x, item.y + y)
            const ok = Math.abs(c.r - r) < 0.06 && Math.abs(c.g - g) < 0.06 && Math.abs(c.b - b) < 0.06
            verify(ok, what + ": " + c + " at " + x + "," + y + ", wanted " + [r, g, b].join(","))
        }

        function test_diagonalGradientAndCorners() {
            const image = grabImage(root)
            // t = (x * w + y * h) / (w * w + h * h)
            near(image, diagonal, 20, 5, 0.91, 0, 0.09, "near the top-left")
            near(image, diagonal, 100, 50, 0.5, 0, 0.5, "the middle")
            near(image, diagonal, 190, 95, 0.05, 0, 0.95, "near the bottom-right")
            near(image, diagonal, 1, 1, 0.5, 0.5, 0.5, "outside the rounded corner")
            near(image, diagonal, 198, 98, 0.5, 0.5, 0.5, "outside the bottom-right corner")
            near(image, diagonal, -2, 50, 0.5, 0.5, 0.5, "left of the box")
        }

        function test_verticalGradient() {
            const image = grabImage(root)
            near(image, vertical, 5, 5, 0, 0.95, 0, "top-left")
            near(image, vertical, 95, 5, 0, 0.95, 0, "top-right, the same")
            near(image, vertical, 50, 95, 0, 0.05, 0, "bottom")
        }

        function test_discsStayInsideTheBox() {
            const image = grabImage(root)
            near(image, withDiscs, 45, 45, 0.08, 0.08, 0.08, "the first disc")
            near(image, withDiscs, withDiscs.width - 50, withDiscs.height - 50, 0.06, 0.06, 0.06, "the second disc")
            near(image, withDiscs, 300, 20, 0, 0, 0, "between the discs")
            near(image, withDiscs, -5, 45, 0.5, 0.5, 0.5, "the first disc beyond the box's edge")
            near(image, withDiscs, withDiscs.width + 5, withDiscs.height - 50, 0.5, 0.5, 0.5, "the second disc beyond the box's edge")
        }

        function test_resizedBoxIsPaintedAgain() {
            withDiscs.height = 200
            verify(Painted.frame(root))
            const image = grabImage(root)
            near(image, withDiscs, withDiscs.width - 50, withDiscs.height - 50, 0.06, 0.06, 0.06, "the second disc after a resize")
            near(image, withDiscs, 300, 230, 0.5, 0.5, 0.5, "below the shortened box")
            withDiscs.height = 270
        }
    }
}
