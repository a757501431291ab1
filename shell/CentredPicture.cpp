/*
 * Composes the black ground and the picture in a buffer, then presents it in one step.
 */
#include "shell/CentredPicture.h"

#include "platform/SurfaceWindow.h"

void PresentCentredOnBlack(SurfaceWindow& window, const Surface* picture) {
    const Size client = window.ClientSize();
    Surface buffer(client.width, client.height, Rgb(0, 0, 0));
    if (picture) {
        // A client 800 wide and a picture 640 wide give 400 - 320 = 80.
        const int left = client.width / 2 - picture->Width() / 2;
        const int top = client.height / 2 - picture->Height() / 2;
        buffer.Blit({left, top, left + picture->Width(), top + picture->Height()}, *picture,
                    {0, 0});
    }
    window.PresentBuffer(buffer, {0, 0, client.width, client.height});
}
