import QtQuick
import QtQuick.Controls
import Quenmora

// No member passes the search and the role filter.
Column {
    objectName: "staffEmptyState"
    spacing: AppTheme.spacingMd
    topPadding: 28
    bottomPadding: 28
    StrokeIcon { anchors.horizontalCenter: parent.horizontalCenter; name: "personSearch"; color: AppTheme.textMuted; width: 40; height: 40 }
    Label {
        anchors.horizontalCenter: parent.horizontalCenter
        text: "No staff members found"
        font.family: AppTheme.titleFont
        font.pixelSize: AppTheme.fontHeadingSmall
        font.weight: Font.Bold
        color: AppTheme.textPrimary
    }
    Label {
        anchors.horizontalCenter: parent.horizontalCenter
        text: "Try adjusting your search or role filter"
        color: AppTheme.textSecondary
        font.family: AppTheme.bodyFont
    }
}
