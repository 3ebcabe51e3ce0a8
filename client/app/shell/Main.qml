import QtQuick
import Tarvolo

// The window: the stage of the client runtime, filling it.
Rectangle {
    width: 1280
    height: 720
    color: "black"

    StageView {
        objectName: "stage"
        anchors.fill: parent
        focus: true
        Accessible.role: Accessible.Pane
        Accessible.name: "Tarvolo"
    }
}
