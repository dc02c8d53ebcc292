import Kit

Button {
    width: 300
    height: 96
    color: Theme.blue
}
