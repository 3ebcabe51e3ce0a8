import QtQuick

// One rectangle and one text, at tarvolo's window size.
Rectangle {
    width: 1280
    height: 720
    color: "darkgreen"

    Text {
        anchors.centerIn: parent
        text: "Yardstick"
        color: "white"
        font.pixelSize: 48
    }
}
